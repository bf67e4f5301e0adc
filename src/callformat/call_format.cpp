#include "job/conversion_job.h"

#include <string_view>

#include "callformat/map_param_type.h"

namespace {

// A parameter of this kind ("void *p") makes the declaration unusable for BASIC.
constexpr std::u16string_view VoidParameterWord = u"void ";
constexpr char16_t ParameterOpen = u'(';
constexpr char16_t ParameterClose = u')';
constexpr char16_t ParameterSeparator = u',';
constexpr std::u16string_view TypeSeparator = u", ";
constexpr std::u16string_view NameSeparator = u" ";
constexpr std::u16string_view FunctionArgumentsOpen = u"( ";
constexpr auto NotFound = std::u16string_view::npos;

// The parameter text: after the "(" that follows the name, up to the first ")" after it; to
// the end without a ")", the whole text without a "(".
std::u16string_view parameterText(std::u16string_view text, std::size_t open) {
    if (open == NotFound) return text;
    const std::size_t close = text.find(ParameterClose, open);
    return text.substr(open + 1, close == NotFound ? NotFound : close - open - 1);
}

// The type words of the non-empty pieces between commas, each after ", " but the first.
void appendTypeWords(std::u16string& format, std::u16string_view parameters) {
    bool first = true;
    std::size_t start = 0;
    while (start <= parameters.size()) {
        std::size_t end = parameters.find(ParameterSeparator, start);
        if (end == NotFound) end = parameters.size();
        if (end > start) {
            if (!first) format += TypeSeparator;
            format += callformat::mapParamType(parameters.substr(start, end - start));
            first = false;
        }
        start = end + 1;
    }
}

}  // namespace

std::u16string ConversionJob::buildCallFormat(const std::u16string& text, const std::u16string& name) const {
    const std::u16string_view declaration(text);
    const std::size_t nameAt = declaration.find(name);
    const std::size_t open = nameAt == NotFound ? NotFound : declaration.find(ParameterOpen, nameAt);
    if (open != NotFound && declaration.find(VoidParameterWord, open) != NotFound) return {};

    std::u16string format = mode == BuildMode::Merge ? mergeName : name;
    format += NameSeparator;
    if (routineKind == RoutineKind::CFunction) format += FunctionArgumentsOpen;
    appendTypeWords(format, parameterText(declaration, open));
    return format;
}
