#pragma once

#include <cstdint>
#include <memory>

namespace kiru {

// Orders the answers of requests that may overlap (a search box, a list
// that reloads). Each request takes a ticket before it awaits and asks it,
// after the await, what its answer may change. A ticket goes stale when the
// owner cancels and when the LatestRequest itself is gone, so one check
// after an await also covers an owner destroyed meanwhile (keep the
// LatestRequest a member of the object whose state the answer would change).
//
// Two kinds of overlap:
// - Another question (a new search text): only the newest request counts;
//   ask isCurrent().
// - The same content asked for again (a reload, F5): ask settle(). Good data
//   is never thrown away for an error: an older success is dropped only once
//   a newer request has succeeded, and a failure never replaces content
//   already shown.
class LatestRequest {
    struct Counters {
        std::uint64_t started = 0;
        std::uint64_t succeeded = 0; // the newest request whose success was shown
        std::uint64_t cancelled = 0; // requests up to this one change nothing
    };

public:
    // What an answer to a reload changes.
    enum class Outcome {
        Drop,        // nothing: a newer answer decides
        ShowContent, // the content replaces what is shown
        ShowError,   // the error view: there is nothing else to show
        ShowMessage, // a passing message (a snack bar); the content stays
    };

    class Ticket {
    public:
        Ticket() = default;
        // True while no newer request started, nothing cancelled it and
        // its LatestRequest still exists.
        bool isCurrent() const
        {
            const std::shared_ptr<Counters> counters = m_counters.lock();
            return counters && counters->started == m_number && m_number > counters->cancelled;
        }

        // For a reload: what this answer changes. A success is shown unless
        // a newer request's success already was (it is then the newest
        // content shown). A failure is shown only by the newest request (an
        // older one's would hide the answer still to come), as a message
        // while content is shown and as the error view otherwise.
        Outcome settle(bool succeeded, bool hasContent) const
        {
            const std::shared_ptr<Counters> counters = m_counters.lock();
            if (!counters || m_number <= counters->cancelled)
                return Outcome::Drop;
            if (succeeded) {
                if (m_number < counters->succeeded)
                    return Outcome::Drop;
                counters->succeeded = m_number;
                return Outcome::ShowContent;
            }
            if (counters->started != m_number)
                return Outcome::Drop;
            return hasContent ? Outcome::ShowMessage : Outcome::ShowError;
        }

    private:
        friend class LatestRequest;
        Ticket(std::weak_ptr<Counters> counters, std::uint64_t number)
            : m_counters(std::move(counters)), m_number(number)
        {
        }

        std::weak_ptr<Counters> m_counters;
        std::uint64_t m_number = 0;
    };

    LatestRequest() = default;
    LatestRequest(const LatestRequest &) = delete;
    LatestRequest &operator=(const LatestRequest &) = delete;

    // A new request: tickets taken before are no longer current.
    Ticket start() { return Ticket(m_counters, ++m_counters->started); }
    // No answer of a request started so far may be applied any more.
    void cancel() { m_counters->cancelled = m_counters->started; }

private:
    std::shared_ptr<Counters> m_counters = std::make_shared<Counters>();
};

} // namespace kiru
