// bench/serve_load_client.cpp: a load client of fixed rate for the server's
// benchmark (bench/serve_load.sh): CONNECTIONS keep-alive connections to
// 127.0.0.1:PORT share RATE requests a second of TARGET for SECONDS seconds,
// each request sent at its own scheduled time (or at once when its
// connection is behind), and its latency counted from that time, so that a
// server that falls behind shows it in the figures.
//
//   serve_load_client PORT TARGET RATE CONNECTIONS SECONDS
// Prints the requests answered a second, the failures and the latency's
// percentiles; exits 1 when a request failed.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s PORT TARGET RATE CONNECTIONS SECONDS\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const std::string target = argv[2];
    const double rate = std::atof(argv[3]);
    const int connections = std::max(1, std::atoi(argv[4]));
    const double seconds = std::atof(argv[5]);
    const long total = static_cast<long>(rate * seconds);

    std::mutex gathering;
    std::vector<double> latencies;
    long failures = 0;
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(100);
    std::vector<std::thread> clients;
    clients.reserve(static_cast<std::size_t>(connections));
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(10, 0);
            std::vector<double> mine;
            long failed = 0;
            for (long k = c; k < total; k += connections) {
                const Clock::time_point due =
                    start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(k / rate));
                std::this_thread::sleep_until(due);
                const httplib::Result answer = client.Get(target);
                const double millis = std::chrono::duration<double, std::milli>(Clock::now() - due).count();
                if (!answer || answer->status != 200)
                    ++failed;
                else
                    mine.push_back(millis);
            }
            const std::lock_guard<std::mutex> lock(gathering);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            failures += failed;
        });
    }
    for (std::thread& client : clients) client.join();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    std::printf("%ld requests at %.0f a second asked, %zu answered in %.2f s (%.0f a second), %ld failed\n", total,
                rate, latencies.size(), took, static_cast<double>(latencies.size()) / took, failures);
    std::printf("latency from the scheduled time: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                percentile(latencies, 0.50), percentile(latencies, 0.90), percentile(latencies, 0.99),
                latencies.empty() ? 0.0 : latencies.back());
    return failures == 0 ? 0 : 1;
}
