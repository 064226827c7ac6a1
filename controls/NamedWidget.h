#pragma once

#include <QtCore/QLatin1String>
#include <QtCore/QObject>

// A new widget with its form name, for tests and style sheets to find it by.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
