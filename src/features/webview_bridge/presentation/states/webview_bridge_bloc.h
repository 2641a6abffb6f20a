#pragma once

#include <memory>
#include <variant>

#include "core/state/state_holder.h"
#include "features/webview_bridge/domain/repositories/webview_bridge_repository.h"

namespace kiru {

enum class WebViewBridgeStatus { Initial };

struct WebViewBridgeState {
    WebViewBridgeStatus status = WebViewBridgeStatus::Initial;
    bool operator==(const WebViewBridgeState &) const = default;
};

struct WebViewBridgeBootRequested {};
using WebViewBridgeEvent = std::variant<WebViewBridgeBootRequested>;

// The bridge page's state holder. Nothing sends it an event: the page opens
// the browser itself, so the state stays initial for the page's life.
class WebViewBridgeBloc : public Bloc<WebViewBridgeEvent, WebViewBridgeState> {
public:
    explicit WebViewBridgeBloc(std::shared_ptr<WebviewBridgeRepository> repository)
        : m_repository(std::move(repository))
    {
    }

protected:
    void handle(WebViewBridgeEvent) override {}

private:
    std::shared_ptr<WebviewBridgeRepository> m_repository;
};

} // namespace kiru
