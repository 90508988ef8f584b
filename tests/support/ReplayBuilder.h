// Writes headset replay files for tests: one call a sample, in the file's own words.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

class ReplayBuilder {
public:
    /// A pose in the room, in millimetres, turned by `yaw` radians about the room's up.
    ReplayBuilder& Head(double time, double x, double y, double z, double yaw = 0) {
        return Pose(time, "head", x, y, z, yaw);
    }
    ReplayBuilder& Controller(double time, const char* hand, double x, double y, double z, double yaw = 0) {
        return Pose(time, std::string("controller ") + hand, x, y, z, yaw);
    }
    ReplayBuilder& Tracker(double time, int number, double x, double y, double z) {
        return Pose(time, "tracker " + std::to_string(number), x, y, z, 0);
    }
    ReplayBuilder& Absent(double time, int number) {
        return Line(time, "tracker " + std::to_string(number) + " absent");
    }
    ReplayBuilder& Analog(double time, int id, double value) {
        return Line(time, "analog " + std::to_string(id) + " " + Number(value));
    }
    ReplayBuilder& Button(double time, int id, bool pressed) {
        return Line(time, "button " + std::to_string(id) + (pressed ? " 1" : " 0"));
    }
    ReplayBuilder& Touch(double time, const char* hand, bool touched) {
        return Line(time, std::string("touch ") + hand + (touched ? " 1" : " 0"));
    }
    /// "connected", "tracked", "primary right" or "users 2", as the file says them.
    ReplayBuilder& Line(double time, const std::string& what) {
        _text << Number(time) << ' ' << what << '\n';
        return *this;
    }

    std::string Text() const { return _text.str(); }
    /// Returns the path.
    std::string Write(const std::string& path) const {
        std::ofstream(path) << Text();
        return path;
    }

private:
    ReplayBuilder& Pose(double time, const std::string& what, double x, double y, double z, double yaw) {
        return Line(time, what + ' ' + Number(x) + ' ' + Number(y) + ' ' + Number(z) + ' ' + Number(std::cos(yaw / 2)) +
                              " 0 " + Number(std::sin(yaw / 2)) + " 0");
    }
    static std::string Number(double value) {
        std::ostringstream text;
        text.precision(17);
        text << value;
        return text.str();
    }

    std::ostringstream _text;
};
