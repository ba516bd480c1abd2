// The 128-bit id by which the framework knows interfaces, types and objects.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string_view>

namespace QEF {

struct QEFUUID
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    // A fixed id for something that has no registered one: two differently seeded FNV-1a hashes of its name.
    static constexpr QEFUUID fromName(std::string_view name)
    {
        constexpr std::uint64_t prime = 0x100000001b3;
        QEFUUID id{0xcbf29ce484222325, 0x9e3779b97f4a7c15};
        for (const unsigned char letter : name)
            id = {(id.first ^ letter) * prime, (id.second ^ letter) * prime};
        return id;
    }

    friend constexpr auto operator<=>(const QEFUUID&, const QEFUUID&) = default;
};

} // namespace QEF

template <>
struct std::hash<QEF::QEFUUID>
{
    std::size_t operator()(const QEF::QEFUUID& id) const noexcept { return id.first * 0x9e3779b97f4a7c15 ^ id.second; }
};
