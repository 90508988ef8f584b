// The libraries that the program opens at run time, as the dictionary opens a module at its first use. A test that
// links a module has it mapped from the start; with this it still shows that the module was entered through the
// product library's promise, from that library's folder. Only the programs that link this library record them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The paths given to dlopen so far, in order.
std::vector<std::string> OpenedLibraries();
/// Whether a library of that file name was opened from the folder of the product's library.
bool OpenedBesideTheProduct(std::string_view fileName);
