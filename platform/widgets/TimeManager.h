// Periodic calls of introspected methods, timed by the Clock.
#pragma once

#include <string>
#include <vector>

#include "widgets/Introspection.h"

/// Calls a method that the object's class declares with `meta.Method`. It does not keep the object alive.
class ZYRSYPIntervalCaller : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSYPIntervalCaller, ZYRBaseUnknown);

    ZYRSYPIntervalCaller(ZYRSYPIntrospectableAdapter* object, std::string method, double periodInSeconds);

private:
    friend class ZYRSYPTimeManagerAbstract;
    WeakRef<ZYRSYPIntrospectableAdapter> _object;
    std::string _method;
    double _period;
    Subscription _timer;
};

class ZYRSYPTimeManagerAbstract {
public:
    static ZYRSYPTimeManagerAbstract& GetStaticTimeManager();

    /// The calls go on until the caller is removed or its last reference goes, which the method itself may cause.
    void AddIntervalCaller(ZYRSYPIntervalCaller& caller);
    void RemoveIntervalCaller(ZYRSYPIntervalCaller& caller);
};
