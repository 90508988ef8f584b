// A module that the dictionary's tests promise, and that registers one class when it is loaded.
#include "core/Dictionary.h"

namespace {

class IPromised : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(IPromised, ZYRBaseUnknown);
};

class PromisedThing : public IPromised {
    ZYR_COMPONENT(PromisedThing, IPromised);
};

}  // namespace

ZYR_REGISTER(PromisedThing);
ZYR_REGISTER_IMPLEMENTATION(PromisedThing, IPromised);
