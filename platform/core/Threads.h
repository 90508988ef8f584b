// A thread that runs one function over one block of data, for work that must not hold up the user interface. The
// caller hands the data over before Run and takes it back once IsRunning says false: IsRunning is an acquire of what
// the thread released when it ended, so that the data it wrote is seen whole.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/Result.h"

class ZYRThreads {
public:
    using Function = int (*)(void* data);

    /// `name` is the thread's name for debuggers (15 bytes of it). The numbers are the stack size (-1 for the
    /// default), the priority and the flags that other systems take; only the default is offered here.
    ZYRThreads(std::string name, void* data, int stackSize = -1, int priority = 0, int flags = 0);
    ZYRThreads(const ZYRThreads&) = delete;
    ZYRThreads& operator=(const ZYRThreads&) = delete;
    /// Waits for the function to end.
    ~ZYRThreads();

    void SetFunction(Function function) { _function = function; }
    /// Starts the function on a thread of its own, once. E_FAIL without a function or when it has run already.
    HRESULT Run();
    /// Whether the function is still at work. False before Run and once it has ended.
    bool IsRunning() const { return _running.load(std::memory_order_acquire); }
    /// Waits for the function to end, and gives its result; -1 when it never ran.
    int Join();
    const std::string& GetName() const { return _name; }

private:
    struct Worker;
    std::string _name;
    void* _data;
    Function _function = nullptr;
    std::atomic<bool> _running{false};
    int _result = -1;
    std::unique_ptr<Worker> _worker;
};
