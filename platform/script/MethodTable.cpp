/*
 * Keeps one process-wide registry of method tables by class name, filled through Register by the
 * ES_CLASS declarations, and wraps native results as script values.
 */
#include "script/MethodTable.h"

#include <map>

namespace ES {
namespace {

std::map<std::string, ClassTable, std::less<>>& classTables() {
    // Built on first use, so declarations that register at load find it ready whatever their
    // order.
    static std::map<std::string, ClassTable, std::less<>> tables;
    return tables;
}

}  // namespace

const ClassTable* ClassTable::Find(std::string_view className) {
    const auto found = classTables().find(className);
    return found == classTables().end() ? nullptr : &found->second;
}

void ClassTable::Register(std::string_view className, ClassTable table) {
    // A later table for a name replaces the earlier one.
    classTables().insert_or_assign(std::string(className), std::move(table));
}

namespace detail {

Value FromResult(World& world, int result) {
    return Integer::New(world, result);
}
Value FromResult(World& world, double result) {
    return Number::New(world, result);
}
Value FromResult(World& world, const std::string& result) {
    return String::New(world, result);
}

}  // namespace detail
}  // namespace ES
