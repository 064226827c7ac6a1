#pragma once

#include "protocol/CZQGONETBodyReader.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <tuple>
#include <type_traits>
#include <utility>

// Reads body items as the kinds their targets hold: an Integer into a whole
// number, a Boolean into bool, a String into QString. Items are read in
// order, so the first missing or foreign one is the one reported.
class TZQGONETFieldReader {
public:
    template <class T> static T value_Of(const TZQGONETBodyReader& item) {
        if constexpr (std::is_same_v<T, bool>)
            return item.to_Boolean();
        else if constexpr (std::is_same_v<T, QString>)
            return item.to_String();
        else {
            static_assert(std::is_integral_v<T>, "an item is read as a number, a flag or a text");
            return static_cast<T>(item.to_Integer());
        }
    }

    // The items from `first` on into the members, one item each, in order.
    template <class Record, class... Members>
    static void read_Members(const TZQGONETBodyReader& body, qsizetype first, Record& record,
                             Members... members) {
        qsizetype index = first;
        ((record.*members =
              value_Of<std::remove_cvref_t<decltype(record.*members)>>(body.at(index++))),
         ...);
    }

    // A record of the members' class read from the items 0, 1, ..., one a member.
    template <auto First, auto... Members> static auto read_Record(const TZQGONETBodyReader& body) {
        typename Member<decltype(First)>::Record record;
        read_Members(body, 0, record, First, Members...);
        return record;
    }

    // Every child of a sequence through one reader, in order.
    template <class Read> static auto read_List(const TZQGONETBodyReader& list, Read read) {
        QList<decltype(read(list))> records;
        for (const auto& child : list.to_Items())
            records.append(read(child));
        return records;
    }

    // The items 0, 1, ... read as the parameters of `receiver`, then the call.
    template <class Target, class Object, class... Args>
    static void call_With_Items(Target& object, void (Object::*receiver)(Args...),
                                const TZQGONETBodyReader& body) {
        call_With(object, receiver, body, std::index_sequence_for<Args...>{});
    }

    // The items 0, 1, ... read as the receiver's leading parameters, the
    // values `rest` as its last ones.
    template <class Target, class Object, class... Args, class... Rest>
    static void call_With_Leading_Items(Target& object, void (Object::*receiver)(Args...),
                                        const TZQGONETBodyReader& body, Rest&&... rest) {
        static_assert(sizeof...(Rest) <= sizeof...(Args));
        using Params = std::tuple<std::remove_cvref_t<Args>...>;
        const auto leading = read_Leading<Params>(
            body, std::make_index_sequence<sizeof...(Args) - sizeof...(Rest)>{});
        std::apply([&](const auto&... value) { (object.*receiver)(value..., rest...); }, leading);
    }

private:
    template <class Pointer> struct Member;
    template <class Record_, class Value> struct Member<Value Record_::*> {
        using Record = Record_;
    };

    template <class Params, std::size_t... Index>
    static auto read_Leading(const TZQGONETBodyReader& body, std::index_sequence<Index...>) {
        return std::tuple<std::tuple_element_t<Index, Params>...>{
            value_Of<std::tuple_element_t<Index, Params>>(body.at(qsizetype(Index)))...};
    }

    template <class Target, class Object, class... Args, std::size_t... Index>
    static void call_With(Target& object, void (Object::*receiver)(Args...),
                          const TZQGONETBodyReader& body, std::index_sequence<Index...>) {
        // A braced list is read left to right.
        std::tuple<std::remove_cvref_t<Args>...> values{
            value_Of<std::remove_cvref_t<Args>>(body.at(qsizetype(Index)))...};
        std::apply([&](auto&... value) { (object.*receiver)(value...); }, values);
    }
};
