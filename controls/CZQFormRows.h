#pragma once

#include <QtCore/QLatin1String>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <span>
#include <type_traits>
#include <variant>

// One control of a form laid out by hand: the owner's member that keeps it,
// its form name (for tests and style sheets) and its place in the parent.
template <class Owner, class... Widgets> struct TZQFormRow {
    std::variant<Widgets * Owner::*...> member;
    const char* name;
    QRect geometry;
};

// Makes the rows' controls in table order (which is also their tab and
// stacking order) as children of parent.
template <class Owner, class... Widgets>
void build_FormRows(Owner& owner, QWidget* parent,
                    std::span<const TZQFormRow<Owner, Widgets...>> rows) {
    for (const TZQFormRow<Owner, Widgets...>& row : rows)
        std::visit(
            [&](auto member) {
                using Widget =
                    std::remove_pointer_t<std::remove_reference_t<decltype(owner.*member)>>;
                auto* widget = new Widget(parent);
                widget->setObjectName(QLatin1String(row.name));
                widget->setGeometry(row.geometry);
                owner.*member = widget;
            },
            row.member);
}
