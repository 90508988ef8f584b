// Modules that a library loads when they are first needed, from its own installation folder and from nowhere else:
// a program that never needs one never loads it, and no search path can substitute another file.
#pragma once

#include <string>

/// Opens the module `fileName` that lies in the folder of the library holding `anchor` (any address in that library).
/// A name with a folder in it is refused. An opened module stays loaded until the process ends. Null, with the reason
/// in `failure`, when it cannot be opened.
void* OpenModuleBeside(const void* anchor, const std::string& fileName, std::string& failure);

/// What an opened module exports under `name`; null when it exports nothing by that name.
void* FindModuleEntry(void* module, const char* name);
