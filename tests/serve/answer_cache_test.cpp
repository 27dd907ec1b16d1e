// The server's answer cache: a repeated request answered from it, a held tag
// answered 304 with nothing made, the bound and the least recently asked
// answer given up first, a new day, what is never kept, many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/serve/answer_cache.h"
#include "app/serve/entity_tag.h"

namespace {

constexpr CalendarDate monday{5, 17, 2027};
constexpr CalendarDate tuesday{5, 18, 2027};

HttpRequest asked(const std::string& path, const std::string& place, const char* method = "GET") {
    HttpRequest request;
    request.method = method;
    request.path = path;
    request.query = {{"place", place}};
    request.headers = {{"Host", "127.0.0.1:8080"}};
    return request;
}

HttpRequest holding(HttpRequest request, const std::string& tag) {
    request.headers.emplace_back("if-none-match", tag);
    return request;
}

std::string header(const HttpAnswer& answer, const std::string& name) {
    for (const auto& [field, value] : answer.headers)
        if (field == name) return value;
    return {};
}

// Makes answers of `bodyBytes` that name the request and the count of
// answers made so far; counts them.
class Maker {
public:
    explicit Maker(std::size_t bodyBytes = 100) : bodyBytes_(bodyBytes) {}
    AnswerCache::Compute compute() {
        return [this](const HttpRequest& request) {
            ++made;
            HttpAnswer answer;
            if (!request.header("If-None-Match").empty()) answer.status = 599;  // it must never see the condition
            answer.contentType = "text/calendar; charset=utf-8";
            answer.body = request.path + "?" + request.query.at(0).second + " #" + std::to_string(made.load());
            answer.body.resize(std::max(answer.body.size(), bodyBytes_), '.');
            answer.headers = {{"ETag", entityTag(answer.body)}, {"Cache-Control", "max-age=3600"}};
            return answer;
        };
    }
    std::atomic<int> made{0};

private:
    std::size_t bodyBytes_;
};

TEST(AnswerCacheTest, ARepeatedRequestIsAnsweredFromTheCacheGetAndHeadAlike) {
    AnswerCache cache(1 << 20);
    Maker maker;
    const HttpAnswer first = cache.answer(asked("/calendar.ics", "Duluth, MN"), monday, maker.compute());
    EXPECT_EQ(header(first, "Cache-Status"), "quillmoor; fwd=uri-miss; stored");
    for (const char* method : {"GET", "HEAD"}) {
        SCOPED_TRACE(method);
        const HttpAnswer again = cache.answer(asked("/calendar.ics", "Duluth, MN", method), monday, maker.compute());
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(again.body, first.body);
        EXPECT_EQ(again.contentType, first.contentType);
        EXPECT_EQ(header(again, "ETag"), header(first, "ETag"));
        EXPECT_EQ(header(again, "Cache-Status"), "quillmoor; hit");
    }
    EXPECT_EQ(maker.made, 1);

    // Another query or path is another answer; another Host is the same one.
    HttpRequest otherHost = asked("/calendar.ics", "Duluth, MN");
    otherHost.headers = {{"Host", "evil.example"}};
    cache.answer(asked("/calendar.ics", "Ely, MN"), monday, maker.compute());
    cache.answer(asked("/days.json", "Duluth, MN"), monday, maker.compute());
    EXPECT_EQ(header(cache.answer(otherHost, monday, maker.compute()), "Cache-Status"), "quillmoor; hit");
    EXPECT_EQ(maker.made, 3);
    EXPECT_EQ(cache.keptAnswers(), 3u);
}

TEST(AnswerCacheTest, AHeldTagIsAnswered304WithNothingMade) {
    AnswerCache cache(1 << 20);
    Maker maker;
    // Not kept yet: the whole answer is made (without the condition), kept,
    // and the tag it holds answered 304.
    const HttpRequest request = asked("/calendar.ics", "Duluth, MN");
    const std::string tag = entityTag(maker.compute()(request).body);
    maker.made = 0;
    const HttpAnswer missed = cache.answer(holding(request, tag), monday, maker.compute());
    EXPECT_EQ(missed.status, 304);
    EXPECT_TRUE(missed.body.empty());
    EXPECT_EQ(maker.made, 1);

    const HttpAnswer held = cache.answer(holding(request, "\"x\", " + tag), monday, maker.compute());
    EXPECT_EQ(held.status, 304);
    EXPECT_TRUE(held.body.empty() && held.contentType.empty());
    EXPECT_EQ(header(held, "ETag"), tag);
    EXPECT_EQ(header(held, "Cache-Control"), "max-age=3600");
    EXPECT_EQ(header(held, "Cache-Status"), "quillmoor; hit");
    EXPECT_EQ(maker.made, 1);

    // A tag it does not hold: the kept body.
    const HttpAnswer stale = cache.answer(holding(request, "W/\"0-0\""), monday, maker.compute());
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.body.size(), 100u);
    EXPECT_EQ(maker.made, 1);
}

TEST(AnswerCacheTest, TheBoundIsHeldByGivingUpTheLeastRecentlyAsked) {
    // Room for two answers of 400 KB, not three.
    AnswerCache cache(1 << 20);
    Maker maker(400'000);
    const auto ask = [&](const char* place) {
        return header(cache.answer(asked("/calendar.ics", place), monday, maker.compute()), "Cache-Status");
    };
    ask("A");
    ask("B");
    EXPECT_EQ(ask("A"), "quillmoor; hit");  // A is now the more recent
    ask("C");                                // B gives way
    EXPECT_EQ(cache.keptAnswers(), 2u);
    EXPECT_LE(cache.keptBytes(), std::size_t{1} << 20);
    EXPECT_EQ(ask("A"), "quillmoor; hit");
    EXPECT_EQ(ask("C"), "quillmoor; hit");
    EXPECT_EQ(ask("B"), "quillmoor; fwd=uri-miss; stored");
    EXPECT_EQ(maker.made, 4);

    // An answer larger than the whole bound is given, not kept, and the
    // others stay.
    Maker large(2'000'000);
    const HttpAnswer big = cache.answer(asked("/calendar.ics", "D"), monday, large.compute());
    EXPECT_EQ(big.body.size(), 2'000'000u);
    EXPECT_EQ(header(big, "Cache-Status"), "quillmoor; fwd=uri-miss");
    EXPECT_EQ(cache.keptAnswers(), 2u);

    // A bound of nothing keeps nothing, and still answers a held tag.
    AnswerCache none(0);
    const HttpRequest request = asked("/calendar.ics", "A");
    const HttpAnswer made = none.answer(request, monday, maker.compute());
    EXPECT_EQ(header(made, "Cache-Status"), "quillmoor; fwd=uri-miss");
    EXPECT_EQ(none.answer(holding(request, "*"), monday, maker.compute()).status, 304);
    EXPECT_EQ(none.keptAnswers(), 0u);
}

TEST(AnswerCacheTest, ANewDayIsNotGivenYesterdaysAnswers) {
    AnswerCache cache(1 << 20);
    Maker maker;
    const HttpRequest request = asked("/calendar.ics", "Duluth, MN");
    const HttpAnswer monday1 = cache.answer(request, monday, maker.compute());
    cache.answer(asked("/calendar.ics", "Ely, MN"), monday, maker.compute());
    const HttpAnswer tuesday1 = cache.answer(request, tuesday, maker.compute());
    EXPECT_NE(tuesday1.body, monday1.body);
    EXPECT_EQ(header(tuesday1, "Cache-Status"), "quillmoor; fwd=uri-miss; stored");
    EXPECT_EQ(cache.keptAnswers(), 1u);  // Monday's others are gone too
    // Monday's tag is not held on Tuesday.
    EXPECT_EQ(cache.answer(holding(request, header(monday1, "ETag")), tuesday, maker.compute()).status, 200);
    EXPECT_EQ(maker.made, 3);
}

TEST(AnswerCacheTest, OnlyWholeAnswersThatMayBeKeptAreKept) {
    AnswerCache cache(1 << 20);
    int made = 0;
    const auto answerOf = [&](int status, const char* cacheControl) {
        return [&made, status, cacheControl](const HttpRequest&) {
            ++made;
            HttpAnswer answer;
            answer.status = status;
            answer.body = "text";
            answer.headers = {{"Cache-Control", cacheControl}};
            return answer;
        };
    };
    cache.answer(asked("/calendar.ics", "nowhere"), monday, answerOf(400, "no-store"));
    cache.answer(asked("/calendar.ics", "nowhere"), monday, answerOf(400, "no-store"));
    cache.answer(asked("/health", ""), monday, answerOf(200, "no-store"));
    cache.answer(asked("/health", ""), monday, answerOf(200, "no-store"));
    cache.answer(asked("/calendar.ics", "Duluth, MN"), monday, answerOf(500, "max-age=3600"));
    cache.answer(asked("/calendar.ics", "Duluth, MN"), monday, answerOf(500, "max-age=3600"));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(cache.keptAnswers(), 0u);
}

TEST(AnswerCacheTest, ManyThreadsGetTheirOwnAnswersWithinTheBound) {
    // Eight threads asking twelve requests over and over, with room for
    // about five of them.
    constexpr std::size_t limit = 5 * 10'500;
    AnswerCache cache(limit);
    Maker maker(10'000);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 2000; ++k) {
                const std::string place = "P" + std::to_string((k * 7 + t) % 12);
                const HttpAnswer answer = cache.answer(asked("/calendar.ics", place), monday, maker.compute());
                if (!answer.body.starts_with("/calendar.ics?" + place + " #")) ++wrong;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(cache.keptBytes(), limit);
    EXPECT_GE(cache.keptAnswers(), 1u);
    EXPECT_LT(maker.made, 8 * 2000);
}

}  // namespace
