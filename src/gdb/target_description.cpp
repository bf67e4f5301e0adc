/*
 * Builds the XML that tells gdb which registers the target has, grouped into features.
 * targetDescription goes through the register table once per feature and writes those that
 * featureOf assigns to it, so each register appears exactly once.
 */
#include "gdb/target_description.h"

#include <string_view>
#include <vector>

#include "emulator/stepped_call.h"

namespace gdb {
namespace {

constexpr std::string_view Header =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE target SYSTEM \"gdb-target.dtd\">\n<target version=\"1.0\">\n";
constexpr std::string_view Footer = "</target>\n";
constexpr std::string_view FloatGroup = "float";

struct Feature {
    std::string_view name;
    std::vector<std::string_view> members;  // registers by name; empty: every one left over
};

// Which feature each register belongs to: by name, else by its float group, else the first.
std::vector<Feature> featuresOf(TargetPlatform platform) {
    // The order of the features matters: featureOf gives the leftovers to the first and the float
    // group to the last.
    if (platform == TargetPlatform::CMM2) {
        return {{"org.gnu.gdb.arm.m-profile", {}}, {"org.gnu.gdb.arm.vfp", {}}};
    }
    return {{"org.gnu.gdb.mips.cpu", {}}, {"org.gnu.gdb.mips.cp0", {"status", "badvaddr", "cause"}},
            {"org.gnu.gdb.mips.fpu", {}}};
}

// A name listed in a feature wins over the register's group, so the group is looked at only after
// all the lists.
std::size_t featureOf(const std::vector<Feature>& features, const emulator::DebugRegister& reg) {
    for (std::size_t index = 0; index < features.size(); ++index) {
        for (const std::string_view member : features[index].members) {
            if (member == reg.name) return index;
        }
    }
    // With the three MIPS features a float register gets index 3 - 1 = 2 and another unlisted one
    // gets 0.
    return reg.group == FloatGroup ? features.size() - 1 : 0;
}

std::string registerLine(const emulator::DebugRegister& reg, std::size_t number) {
    std::string line = "<reg name=\"" + std::string(reg.name) + "\" bitsize=\"" + std::to_string(reg.bits) +
                       "\" regnum=\"" + std::to_string(number) + "\" type=\"" + reg.type + "\"";
    // The group is dereferenced, so it may be empty but not null; an empty one leaves the
    // attribute out.
    if (*reg.group != '\0') line += " group=\"" + std::string(reg.group) + "\"";
    return line + "/>\n";
}

}  // namespace

std::string targetDescription(TargetPlatform platform) {
    std::string text(Header);
    text += platform == TargetPlatform::CMM2 ? "<architecture>arm</architecture>\n" : "<architecture>mips</architecture>\n";
    const std::vector<emulator::DebugRegister>& registers = emulator::debugRegisters(platform);
    const std::vector<Feature> features = featuresOf(platform);
    for (std::size_t feature = 0; feature < features.size(); ++feature) {
        text += "<feature name=\"" + std::string(features[feature].name) + "\">\n";
        // The number is the index in the whole table, not within the feature, so the numbers
        // inside one feature may have gaps.
        for (std::size_t number = 0; number < registers.size(); ++number) {
            if (featureOf(features, registers[number]) == feature) text += registerLine(registers[number], number);
        }
        text += "</feature>\n";
    }
    return text + std::string(Footer);
}

}  // namespace gdb
