#pragma once

/// The phase of a gesture that moves bones, as it is reported to the posing section.
enum class MoveType { Begin = -1, Move = 0, End = 1 };
