// Pins of the absolute kind hold a hand or a foot where it is in the scene. When the human itself is moved with its
// compass they stay behind, and the body would stretch back to them at the next edit: the move asks whether they go
// with the human.
#pragma once

/// Watches the current editor's compass from now on; once is enough, and a later call only follows a new editor.
void WatchPinsOnHumanMoves();
