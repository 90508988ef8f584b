/*
 * Runs one function on one std::thread. The thread stores the result before it clears `_running`,
 * and Join waits for the thread before it reads that result.
 */
#include "core/Threads.h"

#include <pthread.h>

#include <thread>

struct ZYRThreads::Worker {
    std::thread thread;
};

ZYRThreads::ZYRThreads(std::string name, void* data, int, int, int) : _name(std::move(name)), _data(data) {}

ZYRThreads::~ZYRThreads() {
    Join();
}

HRESULT ZYRThreads::Run() {
    if (!_function || _worker) return E_FAIL;
    // Set before the thread exists; set afterwards, it could overwrite the false of a function
    // that had already ended.
    _running.store(true, std::memory_order_relaxed);
    _worker = std::make_unique<Worker>();
    _worker->thread = std::thread([this] {
        pthread_setname_np(pthread_self(), _name.substr(0, 15).c_str());
        _result = _function(_data);
        _running.store(false, std::memory_order_release);
    });
    return S_OK;
}

int ZYRThreads::Join() {
    if (_worker && _worker->thread.joinable()) _worker->thread.join();
    return _result;
}
