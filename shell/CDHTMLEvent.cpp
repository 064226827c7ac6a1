/*
 * Lets an HTML pane call a plain function object through a dispatch interface. HookEventHandler
 * stores the handler and returns the sink, whose invoke then runs it; the remaining methods give
 * the minimal answers such an interface owes its caller. The sink must outlive the pane's use of
 * it, since references do not keep it alive.
 */
#include "shell/CDHTMLEvent.h"

using platform::DispatchInterface;
using platform::DispatchResult;

platform::HtmlDispatch* TDHTMLEvent::HookEventHandler(TNotifyEvent CallerHandler) {
    FOldEvent = nullptr;
    FElementEvent = std::move(CallerHandler);
    return this;
}

quint32 TDHTMLEvent::addRef() {
    return quint32(++FRefCount);
}

quint32 TDHTMLEvent::release() {
    // Only counts and never deletes: a sink may be a plain member of its host, as in
    // TZQLessonRoomKit.
    return quint32(--FRefCount);
}

DispatchResult TDHTMLEvent::queryInterface(DispatchInterface iid, void** object) {
    if (!object)
        return DispatchResult::NoInterface;
    if (iid == DispatchInterface::Unknown || iid == DispatchInterface::Dispatch) {
        *object = static_cast<platform::HtmlDispatch*>(this);
        // The pointer handed out counts as a reference, which the caller gives back with release.
        addRef();
        return DispatchResult::Ok;
    }
    *object = nullptr;
    return DispatchResult::NoInterface;
}

DispatchResult TDHTMLEvent::getTypeInfoCount(quint32* count) {
    if (FOldEvent)
        return FOldEvent->getTypeInfoCount(count);
    if (count)
        *count = 0;
    return DispatchResult::Ok;
}

DispatchResult TDHTMLEvent::getTypeInfo(quint32 index, void** info) {
    if (FOldEvent)
        return FOldEvent->getTypeInfo(index, info);
    if (info)
        *info = nullptr;
    return DispatchResult::NotImplemented;
}

DispatchResult TDHTMLEvent::getIdsOfNames(const QStringList& names, QList<qint32>* ids) {
    if (FOldEvent)
        return FOldEvent->getIdsOfNames(names, ids);
    return DispatchResult::NotImplemented;
}

DispatchResult TDHTMLEvent::invoke(qint32 memberId) {
    // The handler gets the sink but not memberId, and its outcome does not change the result
    // returned below.
    if (FElementEvent) {
        // A failing handler must not keep the click from an earlier handler.
        try {
            FElementEvent(this);
        } catch (...) {
        }
    }
    if (FOldEvent)
        return FOldEvent->invoke(memberId);
    return DispatchResult::NotImplemented;
}
