// app/serve/answer_cache.h: the server's answers kept for the rest of the
// day they were made on, in a cache of bounded size.
//
// An answer of 200 is kept under its request (path, query and the
// Accept-Language header, never Host; GET and HEAD alike) until the machine's local
// date changes or, as the least recently asked, it must make room: the bytes of the answers kept
// (bodies, headers and keys) never exceed the bound. An If-None-Match that
// holds a kept answer's tag is answered 304 from the cache, with nothing
// computed. An answer marked Cache-Control no-store, or larger than the
// whole bound, is not kept.
//
// Each answer says how it was had, in a Cache-Status header:
//   quillmoor; hit                     from the cache
//   quillmoor; fwd=uri-miss; stored    made now, and kept
//   quillmoor; fwd=uri-miss            made now, not kept
// Safe to call from many threads at once; two threads missing the same
// request at once both make it.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/http_exchange.h"
#include "platform/system_date.h"

class AnswerCache {
public:
    // The answer to a request, made without regard to If-None-Match.
    using Compute = std::function<HttpAnswer(const HttpRequest&)>;

    // Keeps at most `limitBytes` (0: nothing is kept).
    explicit AnswerCache(std::size_t limitBytes);

    // The answer to `request` on the local date `today`: the kept one, or
    // the one `compute` makes (kept when it may be).
    HttpAnswer answer(const HttpRequest& request, CalendarDate today, const Compute& compute);

    // What is kept now: answers and their bytes as counted against the bound.
    std::size_t keptAnswers() const;
    std::size_t keptBytes() const;

private:
    struct Kept {
        std::string key;
        std::shared_ptr<const HttpAnswer> answer;
        std::size_t bytes = 0;
    };
    using Order = std::list<Kept>;  // the most recently asked first

    // The kept answer of `key`, moved to the front; null when none. Under the lock.
    std::shared_ptr<const HttpAnswer> find(const std::string& key, CalendarDate today);
    void keep(std::string key, std::shared_ptr<const HttpAnswer> answer, CalendarDate madeOn);
    // Forgets every kept answer: `day` is the date of those kept from now on.
    void startDay(CalendarDate day);

    const std::size_t limitBytes_;
    mutable std::mutex lock_;
    CalendarDate day_{};  // the date every kept answer was made on
    Order order_;
    std::unordered_map<std::string, Order::iterator> byKey_;
    std::size_t bytes_ = 0;
};
