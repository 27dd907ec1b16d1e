#include "app/serve/answer_cache.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/serve/entity_tag.h"

namespace {

// What a kept answer costs besides its texts: the list's and the map's
// nodes, the answer itself.
constexpr std::size_t bytesPerKeptAnswer = 256;

bool sameDate(CalendarDate a, CalendarDate b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

// Each piece with its length before it, so that no two requests share a key.
void appendPiece(std::string& key, std::string_view piece) {
    key.append(std::to_string(piece.size())).append(":").append(piece);
}

std::string cacheKey(const HttpRequest& request) {
    std::string key;
    appendPiece(key, request.path);
    // No answer depends on the Host header (links come from the public
    // address), so that a client's Host neither splits nor poisons the cache.
    // The page speaks the language the request asks for.
    appendPiece(key, request.header("Accept-Language"));
    for (const auto& [name, value] : request.query) {
        appendPiece(key, name);
        appendPiece(key, value);
    }
    return key;
}

std::string headerOf(const HttpAnswer& answer, std::string_view name) {
    for (const auto& [field, value] : answer.headers)
        if (field == name) return value;
    return {};
}

std::size_t bytesOf(const std::string& key, const HttpAnswer& answer) {
    std::size_t bytes = bytesPerKeptAnswer + key.size() + answer.contentType.size() + answer.body.size();
    for (const auto& [field, value] : answer.headers) bytes += field.size() + value.size();
    return bytes;
}

bool mayKeep(const HttpAnswer& answer) {
    return answer.status == 200 && headerOf(answer, "Cache-Control").find("no-store") == std::string::npos;
}

// The request as `compute` sees it: without If-None-Match, so that the
// whole answer is made and can be kept.
HttpRequest withoutConditions(const HttpRequest& request) {
    HttpRequest asked = request;
    std::erase_if(asked.headers, [](const auto& header) {
        const std::string_view name = header.first;
        return name.size() == 13 && std::equal(name.begin(), name.end(), "if-none-match", [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
               });
    });
    return asked;
}

// The answer to give: 304 with the answer's headers when the request holds
// its tag, else the answer; with how it was had.
HttpAnswer given(const HttpRequest& request, const HttpAnswer& answer, std::string_view cacheStatus) {
    HttpAnswer shown;
    if (answer.status == 200 && alreadyHeld(request, headerOf(answer, "ETag"))) {
        shown.status = 304;
        shown.headers = answer.headers;
    } else {
        shown = answer;
    }
    shown.headers.emplace_back("Cache-Status", std::string(cacheStatus));
    return shown;
}

}  // namespace

AnswerCache::AnswerCache(std::size_t limitBytes) : limitBytes_(limitBytes) {}

HttpAnswer AnswerCache::answer(const HttpRequest& request, CalendarDate today, const Compute& compute) {
    std::string key = cacheKey(request);
    {
        std::shared_ptr<const HttpAnswer> kept;
        {
            const std::lock_guard<std::mutex> locked(lock_);
            kept = find(key, today);
        }
        if (kept) return given(request, *kept, "quillmoor; hit");
    }
    auto made = std::make_shared<HttpAnswer>(compute(withoutConditions(request)));
    const bool stored = mayKeep(*made) && bytesOf(key, *made) <= limitBytes_;
    if (stored) {
        const std::lock_guard<std::mutex> locked(lock_);
        keep(std::move(key), made, today);
    }
    return given(request, *made, stored ? "quillmoor; fwd=uri-miss; stored" : "quillmoor; fwd=uri-miss");
}

std::size_t AnswerCache::keptAnswers() const {
    const std::lock_guard<std::mutex> locked(lock_);
    return order_.size();
}

std::size_t AnswerCache::keptBytes() const {
    const std::lock_guard<std::mutex> locked(lock_);
    return bytes_;
}

std::shared_ptr<const HttpAnswer> AnswerCache::find(const std::string& key, CalendarDate today) {
    if (!sameDate(today, day_)) {
        startDay(today);
        return nullptr;
    }
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->answer;
}

void AnswerCache::keep(std::string key, std::shared_ptr<const HttpAnswer> answer, CalendarDate madeOn) {
    if (!sameDate(madeOn, day_)) startDay(madeOn);
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        // Made twice at once: the later one is kept.
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
        byKey_.erase(found);
    }
    const std::size_t bytes = bytesOf(key, *answer);
    while (!order_.empty() && bytes_ + bytes > limitBytes_) {
        bytes_ -= order_.back().bytes;
        byKey_.erase(order_.back().key);
        order_.pop_back();
    }
    order_.push_front(Kept{key, std::move(answer), bytes});
    byKey_.emplace(std::move(key), order_.begin());
    bytes_ += bytes;
}

void AnswerCache::startDay(CalendarDate day) {
    // Nothing made on another day is given again.
    order_.clear();
    byKey_.clear();
    bytes_ = 0;
    day_ = day;
}
