#pragma once

#include <functional>
#include <utility>

namespace kiru {

// Lets the code that started a request stop it (a user's "Cancel"). The
// request then fails with the Cancelled kind. A cancel that comes before the
// request is on its way stops it as soon as it is sent.
class RequestCancellation {
public:
    void cancel()
    {
        m_cancelled = true;
        if (const std::function<void()> abort = std::exchange(m_abort, {}))
            abort();
    }
    bool isCancelled() const { return m_cancelled; }

    // The client's side: how to stop the request in flight (empty once it
    // has ended).
    void setAbort(std::function<void()> abort)
    {
        m_abort = std::move(abort);
        if (m_cancelled)
            cancel();
    }

private:
    bool m_cancelled = false;
    std::function<void()> m_abort;
};

} // namespace kiru
