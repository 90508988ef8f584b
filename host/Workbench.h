// The workbench that the host runs: the command headers that it asks the library for, and those that it adds.
#pragma once

inline constexpr const char* kHeaderFactory = "ZYRHanHdrFactory";

/// Enters the workbench and fills the header list, for as long as it lives. The application frame must exist.
class Workbench {
public:
    Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;
    /// Also ends the commands that still run.
    ~Workbench();
};
