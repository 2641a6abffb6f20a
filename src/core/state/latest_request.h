#pragma once

#include <cstdint>
#include <memory>

namespace kiru {

// "The newest request wins" for anything that may ask again before an
// earlier answer is in (a search box, a list that reloads). Each request
// takes a ticket before it awaits; its answer is applied only while the
// ticket is still current. A ticket goes stale when a newer request starts,
// when the owner cancels, and when the LatestRequest itself is gone, so
// one check after an await covers both a superseded answer and an owner
// that was destroyed meanwhile (keep the LatestRequest a member of the
// object whose state the answer would change).
class LatestRequest {
public:
    class Ticket {
    public:
        Ticket() = default;
        // True while no newer request started, nothing cancelled it and
        // its LatestRequest still exists.
        bool isCurrent() const
        {
            const std::shared_ptr<const std::uint64_t> counter = m_counter.lock();
            return counter && *counter == m_number;
        }

    private:
        friend class LatestRequest;
        Ticket(std::weak_ptr<const std::uint64_t> counter, std::uint64_t number)
            : m_counter(std::move(counter)), m_number(number)
        {
        }

        std::weak_ptr<const std::uint64_t> m_counter;
        std::uint64_t m_number = 0;
    };

    LatestRequest() = default;
    LatestRequest(const LatestRequest &) = delete;
    LatestRequest &operator=(const LatestRequest &) = delete;

    // A new request: every ticket taken before goes stale.
    Ticket start() { return Ticket(m_counter, ++*m_counter); }
    // No answer of a request started so far may be applied any more.
    void cancel() { ++*m_counter; }

private:
    std::shared_ptr<std::uint64_t> m_counter = std::make_shared<std::uint64_t>(0);
};

} // namespace kiru
