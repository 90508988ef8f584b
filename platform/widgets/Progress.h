// Long work under a progress dialog that lets the user cancel it.
#pragma once

#include <functional>
#include <string_view>

#include "core/Result.h"
#include "core/Strings.h"

class ProgressDialog;

/// A stretch of the progress bar, which a piece of work fills as its own count goes from 0 to 100.
class HanProgressRange {
public:
    /// Shows nothing and is never cancelled.
    HanProgressRange() = default;

    /// The part of this range between two of its percentages.
    HanProgressRange Part(double from, double to) const;

    /// Shows how far the work is, and lets the dialog answer the user. False once the user has cancelled.
    [[nodiscard]] bool Reach(double percent) const;
    void SetComment(const ZYRUnicodeString& comment) const;

private:
    friend HRESULT executeProgressTask(const std::function<HRESULT(HanProgressRange)>&, std::string_view,
                                       const ZYRUnicodeString&);

    ProgressDialog* _dialog = nullptr;
    double _start = 0, _length = 100;
};

/// Runs `body` at once, with the rest of the application blocked, and gives its result. Ranges are valid until then.
HRESULT executeProgressTask(const std::function<HRESULT(HanProgressRange)>& body, std::string_view icon,
                            const ZYRUnicodeString& title);
