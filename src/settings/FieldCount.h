#pragma once

#include <cstddef>
#include <utility>

namespace horvane {

namespace fieldcount {

// Stands for any one field of an aggregate, in braces that count its fields.
struct AnyField {
    template <typename T> operator T&() const&&;
};

template <typename T, std::size_t... I> constexpr bool bracedBy(std::index_sequence<I...>) {
    return requires {
        T{(void(I), AnyField{})...};
    };
}

} // namespace fieldcount

// How many fields the aggregate T has: the most values its braces take. A table with a row per
// field of a settings value asserts its length against it, so that a field added later fails the
// build until it has its row.
template <typename T, std::size_t n = 0> constexpr std::size_t fieldCount() {
    if constexpr (!fieldcount::bracedBy<T>(std::make_index_sequence<n + 1>{})) {
        return n;
    } else {
        return fieldCount<T, n + 1>();
    }
}

} // namespace horvane
