#pragma once

#include "platform/htmlpane/HtmlDispatch.h"

#include <functional>

// The click sink a host frame hooks on the event input of its pane's page: the
// pane calls it when the page reports a value, and it calls the host's handler.
// The host owns the sink; the pane's references never free it.
class TDHTMLEvent : public platform::HtmlDispatch {
public:
    using TNotifyEvent = std::function<void(TDHTMLEvent* Sender)>;

    TDHTMLEvent() = default;
    TDHTMLEvent(const TDHTMLEvent&) = delete;
    TDHTMLEvent& operator=(const TDHTMLEvent&) = delete;
    virtual ~TDHTMLEvent() = default;

    // Stores the handler (dropping any earlier one) and returns the sink, ready to be
    // made an element's click handler.
    platform::HtmlDispatch* HookEventHandler(TNotifyEvent CallerHandler);

    quint32 addRef() override;
    quint32 release() override;
    platform::DispatchResult queryInterface(platform::DispatchInterface iid,
                                            void** object) override;
    platform::DispatchResult getTypeInfoCount(quint32* count) override;
    platform::DispatchResult getTypeInfo(quint32 index, void** info) override;
    platform::DispatchResult getIdsOfNames(const QStringList& names, QList<qint32>* ids) override;
    platform::DispatchResult invoke(qint32 memberId) override;

    qint32 get_RefCount() const { return FRefCount; }

private:
    qint32 FRefCount = 0;
    platform::HtmlDispatch* FOldEvent = nullptr;
    TNotifyEvent FElementEvent;
};
