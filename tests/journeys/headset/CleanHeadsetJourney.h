// A journey that begins with the headset as it comes out of its box and no session, whatever an earlier journey of
// the same process left on the device.
#pragma once

#include "headset/HeadsetSystem.h"
#include "headset/Session.h"
#include "support/Journey.h"

class CleanHeadsetJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        if (ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
            session && session->IsRunning())
            session->Stop();
        Headset::HeadsetSystem::Get().Reset();
    }
};
