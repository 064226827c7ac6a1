#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace platform {

// Result codes of the dispatch calls, with the values the page's click sinks
// have always returned.
enum class DispatchResult : quint32 {
    Ok = 0,
    NotImplemented = 0x80004001u,
    NoInterface = 0x80004002u,
};

// Interfaces a dispatch object can be asked for.
enum class DispatchInterface { Unknown, Dispatch };

// The object an HTML pane calls when a page element is clicked: the pane keeps
// a reference while the object is the element's click handler.
class HtmlDispatch {
public:
    virtual quint32 addRef() = 0;
    virtual quint32 release() = 0;
    virtual DispatchResult queryInterface(DispatchInterface iid, void** object) = 0;
    virtual DispatchResult getTypeInfoCount(quint32* count) = 0;
    virtual DispatchResult getTypeInfo(quint32 index, void** info) = 0;
    virtual DispatchResult getIdsOfNames(const QStringList& names, QList<qint32>* ids) = 0;
    // The element's event; memberId 0 is the default member (the click).
    virtual DispatchResult invoke(qint32 memberId) = 0;

protected:
    ~HtmlDispatch() = default;
};

} // namespace platform
