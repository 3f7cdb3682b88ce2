/*
 * Checks numeric settings one call at a time and turns each failed check into a readable line. The
 * checks return the object itself, so calls chain, and the lines gather in call order. Problems
 * hands back a copy of them; an empty one means that no check failed.
 */
#pragma once
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Collects what is wrong with one engine settings struct, a line per field in the form
/// "Type.field: must be ... (found ...)".
class SettingsCheck final {
public:
    explicit SettingsCheck(std::string_view type) : _type(type) {}

    SettingsCheck& Above(std::string_view field, double value, double min) {
        // Negated as a whole, so NaN and the infinities are reported too. A value equal to `min`
        // fails here but passes AtLeast.
        if (!(std::isfinite(value) && value > min)) {
            Add(field, "must be above " + Text(min), value);
        }
        return *this;
    }
    SettingsCheck& AtLeast(std::string_view field, double value, double min) {
        if (!(std::isfinite(value) && value >= min)) {
            Add(field, "must be at least " + Text(min), value);
        }
        return *this;
    }
    SettingsCheck& Within(std::string_view field, double value, double min, double max) {
        // Both ends belong to the range: with 0 to 1, the values 0 and 1 pass and 1.5 is reported.
        if (!(std::isfinite(value) && value >= min && value <= max)) {
            Add(field, "must be from " + Text(min) + " to " + Text(max), value);
        }
        return *this;
    }
    SettingsCheck& Finite(std::string_view field, std::initializer_list<double> values) {
        for (const double value : values) {
            if (!std::isfinite(value)) {
                Add(field, "must be a finite number", value);
                // One line for the field is enough: the first value that is not finite is the one
                // shown.
                break;
            }
        }
        return *this;
    }
    /// `first` must stay below `second`, both finite.
    SettingsCheck& Below(std::string_view first, double a, std::string_view second, double b) {
        // Equal values fail. The line is filed under `first`, even when `second` is the one that
        // is not finite.
        if (!(std::isfinite(a) && std::isfinite(b) && a < b)) {
            Add(first, "must be below " + std::string(second) + " (" + Text(b) + ")", a);
        }
        return *this;
    }

    std::vector<std::string> Problems() const { return _problems; }

private:
    static std::string Text(double value) {
        std::ostringstream out;
        // A stream prints six significant digits by default, so 0.1234567 reads as 0.123457 in the
        // message.
        out << value;
        return out.str();
    }
    void Add(std::string_view field, const std::string& rule, double found) {
        _problems.push_back(_type + "." + std::string(field) + ": " + rule + " (found " + Text(found) + ")");
    }

    std::string _type;
    std::vector<std::string> _problems;
};

/// The lines joined for one error message.
inline std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& line : problems) {
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

} // namespace crowdrig
