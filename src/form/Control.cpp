#include "form/Control.h"

namespace horvane {

std::string captionName(std::string_view caption) {
    std::string name;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" shows one "&"; a single one marks the access key and is not shown.
        if (caption[i] == '&' && ++i == caption.size()) {
            break;
        }
        name += caption[i];
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) {
        name.pop_back();
    }
    return name;
}

} // namespace horvane
