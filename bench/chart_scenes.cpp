// Whole-process timing of `vespra chart` on four scenes, against the machine's limit for
// each scene measured in the same run.
//
// Scenes (Greenwich, 2024-01-15 21:00 UT, no profile):
//   (a) zenith 1024 x 1024, faint limit 6, Milky Way, full grid, constellation figures;
//   (b) region 5h36m -1 deg 12', field 10 deg, rectangular 1024 x 768, faint 8, SAO on;
//   (c) zenith 1024 x 1024 with nothing on (the frame and the PNG file only);
//   (d) zenith 1024 x 1024 with every star and deep-sky file and no faint limit.
//
// The limit of a scene is what any program that produces the same file must do:
//   start    a process start and exit of the same program (`vespra --help`);
//   read     reading the catalogue records the chart reads (the files and right-ascension
//            windows its progress lines name), one read per file;
//   project  a minimal projection loop over those records: the record's position to a unit
//            vector, one rotation, the stereographic division, rounding to pels;
//   png      libpng writing the chart's pels as a 4-bit palette PNG, no row filter, zlib's
//            run-length strategy, to a file.
// For (d) the projection is also timed on as many threads as the program uses (the
// "cores" limit), since the program spreads that work over them.
//
// Every round runs the scenes, the baseline program when one is given (--baseline), and
// the limit pieces in turn, so a drift of the machine's speed touches all alike; each
// figure printed is the median over the rounds.
//
//   chart_scenes [--rounds N] [--program PATH] [--baseline PATH] [--threads N]
//                [--ephem]
// --ephem also times `vespra ephem all` over 10 000 instants (100 000 positions) and
// prints positions per second.
#include <png.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pm/gpi/colour.h"
#include "pm/gpi/png_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Scene {
    const char* name;
    std::vector<std::string> args;
};

std::vector<Scene> scenes() {
    const std::vector<std::string> common = {"chart", "--no-profile", "--ut", "--date", "2024-01-15",
                                             "--time", "21:00", "--city", "Greenwich"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = common;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    return {
        {"(a) zenith, faint 6, Milky Way, grid, figures",
         with({"--zenith", "--size", "1024x1024", "--faint", "6", "--on", "milky_way,constellation_lines",
               "--grid", "full"})},
        {"(b) region 10 deg, rectangular, faint 8, SAO",
         with({"--region", "5:36:00", "-1:12:00", "10:00:00", "--rectangular", "--size", "1024x768", "--faint",
               "8", "--on", "db_sao"})},
        {"(c) zenith, nothing on",
         with({"--zenith", "--size", "1024x1024", "--off",
               "coordinate_lines,include_solar_system,include_deep_sky,db_yale,db_ngc"})},
        {"(d) zenith, every file, no faint limit",
         with({"--zenith", "--size", "1024x1024", "--faint", "29.99", "--on",
               "db_sao,db_star1,db_star2,db_star3,db_ngc,db_deepsky1,db_deepsky2,db_deepsky3,"
               "dso_dark_nebulae,dso_unknown_magnitude,dso_unknown_type"})},
    };
}

// Runs a program with its output to `output` (or /dev/null); the wall time in ms, or a
// negative value when it could not be started or did not exit with status 0.
double run_ms(const std::string& program, const std::vector<std::string>& args, const char* output = "/dev/null") {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

// One catalogue file a scene reads over a right-ascension window (hours).
struct CatalogueWindow {
    fs::path path;
    double ra_from_h = 0.0;
    double ra_to_h = 24.0;
    int record_length = 30;
    bool deep_sky = false;
};

// The files and windows of a scene, from its progress lines ("Plotting NAME: R.A. a -->
// b Hours (path)").
std::vector<CatalogueWindow> scene_catalogues(const std::string& program, const Scene& scene, const fs::path& work) {
    const fs::path log = work / "progress.txt";
    std::vector<std::string> args = scene.args;
    args.push_back("--output");
    args.push_back((work / "progress.png").string());
    run_ms(program, args, log.c_str());
    std::ifstream in(log);
    const std::regex line(R"(Plotting (\w+): R\.A\. ([0-9.]+) --> ([0-9.]+) Hours \((.*)\))");
    std::vector<CatalogueWindow> files;
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        CatalogueWindow w;
        const std::string name = m[1];
        w.path = m[4].str();
        w.ra_from_h = std::stod(m[2]);
        w.ra_to_h = std::stod(m[3]);
        w.deep_sky = name == "NGC" || name.rfind("DEEPSKY", 0) == 0;
        w.record_length = w.deep_sky ? 32 : (name.rfind("SAO", 0) == 0 ? 16 : 30);
        files.push_back(w);
    }
    return files;
}

double record_ra_h(const CatalogueWindow& w, const unsigned char* r) {
    if (w.deep_sky) return static_cast<std::int16_t>(r[14] | (r[15] << 8)) / 600.0;
    const std::uint32_t u = r[3] | (r[4] << 8) | (r[5] << 16);
    return (u & 0x800000u ? static_cast<int>(u) - 0x1000000 : static_cast<int>(u)) / 36000.0;
}

// The records of the window, read with one read per file (the byte range found by a
// bisection over the records' right ascensions).
std::vector<std::vector<unsigned char>> read_windows(const std::vector<CatalogueWindow>& files) {
    std::vector<std::vector<unsigned char>> blocks;
    for (const CatalogueWindow& w : files) {
        std::FILE* f = std::fopen(w.path.c_str(), "rb");
        if (!f) continue;
        unsigned char header[8];
        if (std::fread(header, 1, 8, f) != 8) {
            std::fclose(f);
            continue;
        }
        const long n = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<long>(header[3]) << 24);
        auto ra_of = [&](long k) {
            unsigned char r[32];
            if (fseek(f, 8 + k * w.record_length, SEEK_SET) != 0 ||
                std::fread(r, 1, static_cast<std::size_t>(w.record_length), f) != static_cast<std::size_t>(w.record_length))
                return 99.0;
            return record_ra_h(w, r);
        };
        auto first_at_or_after = [&](double ra_h) {
            long lo = 0, hi = n;
            while (lo < hi) {
                const long mid = (lo + hi) / 2;
                (ra_of(mid) < ra_h ? lo = mid + 1 : hi = mid);
            }
            return lo;
        };
        const long from = w.ra_from_h <= 0.0 ? 0 : first_at_or_after(w.ra_from_h);
        const long to = w.ra_to_h >= 23.99 ? n : first_at_or_after(w.ra_to_h);
        std::vector<unsigned char> block(static_cast<std::size_t>(std::max(0L, to - from) * w.record_length));
        fseek(f, 8 + from * w.record_length, SEEK_SET);
        block.resize(std::fread(block.data(), 1, block.size(), f));
        std::fclose(f);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// A minimal stereographic projection of every record of the blocks; the number of records
// that land within the chart circle (kept so the loop is not optimised away).
long project_records(const std::vector<CatalogueWindow>& files, const std::vector<std::vector<unsigned char>>& blocks,
                     std::size_t part, std::size_t parts) {
    const double ra0 = 4.62 * M_PI / 12.0, dec0 = 51.42 * M_PI / 180.0;
    const double sd0 = std::sin(dec0), cd0 = std::cos(dec0), sr0 = std::sin(ra0), cr0 = std::cos(ra0);
    const double k = 511.0;
    long inside = 0;
    for (std::size_t b = 0; b < blocks.size() && b < files.size(); ++b) {
        const CatalogueWindow& w = files[b];
        const std::size_t count = blocks[b].size() / static_cast<std::size_t>(w.record_length);
        const std::size_t begin = count * part / parts, end = count * (part + 1) / parts;
        for (std::size_t i = begin; i < end; ++i) {
            const unsigned char* r = blocks[b].data() + i * static_cast<std::size_t>(w.record_length);
            double ra, dec;
            if (w.deep_sky) {
                ra = static_cast<std::int16_t>(r[14] | (r[15] << 8)) * (2 * M_PI / 14400.0);
                dec = static_cast<std::int16_t>(r[16] | (r[17] << 8)) * (M_PI / 10800.0);
            } else {
                auto i24 = [](const unsigned char* p) {
                    const std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16);
                    return u & 0x800000u ? static_cast<int>(u) - 0x1000000 : static_cast<int>(u);
                };
                ra = i24(r + 3) * (2 * M_PI / 864000.0);
                dec = i24(r + 6) * (M_PI / 648000.0);
            }
            const double sd = std::sin(dec), cd = std::cos(dec);
            const double x = cd * std::cos(ra), y = cd * std::sin(ra);
            const double e = y * cr0 - x * sr0;
            const double nn = sd * cd0 - (x * cr0 + y * sr0) * sd0;
            const double z = sd * sd0 + (x * cr0 + y * sr0) * cd0;
            const double f = k / (1.0 + z);
            const long px = std::lround(512.0 - f * e), py = std::lround(512.0 + f * nn);
            if (z >= 0.0 && px >= 0 && py >= 0) ++inside;
        }
    }
    return inside;
}

// The pels of a chart PNG as palette indices, rows top first.
struct Pels {
    int width = 0, height = 0;
    std::vector<unsigned char> index;
};

std::optional<Pels> pels_of(const fs::path& png) {
    const auto rgb = vespra::pm::read_png(png);
    if (!rgb) return std::nullopt;
    Pels p{rgb->width, rgb->height, std::vector<unsigned char>(static_cast<std::size_t>(rgb->width * rgb->height))};
    for (int y = 0; y < rgb->height; ++y)
        for (int x = 0; x < rgb->width; ++x) {
            const vespra::pm::Rgb c = rgb->at(x, rgb->height - 1 - y);
            unsigned char i = 0;
            for (std::size_t k = 0; k < vespra::pm::pel_palette.size(); ++k)
                if (vespra::pm::pel_palette[k] == c) i = static_cast<unsigned char>(k);
            p.index[static_cast<std::size_t>(y * p.width + x)] = i;
        }
    return p;
}

void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng writing the pels as a 4-bit palette PNG with no filter and Z_RLE.
bool write_minimal_png(const Pels& pels, const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, nullptr);
    png_infop info = png_create_info_struct(png);
    const std::size_t row_bytes = static_cast<std::size_t>((pels.width + 1) / 2);
    std::vector<png_byte> row(row_bytes);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(pels.width), static_cast<png_uint_32>(pels.height), 4,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::array<png_color, 16> palette{};
        for (std::size_t i = 0; i < 16; ++i)
            palette[i] = {vespra::pm::pel_palette[i].r, vespra::pm::pel_palette[i].g, vespra::pm::pel_palette[i].b};
        png_set_PLTE(png, info, palette.data(), 16);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_strategy(png, Z_RLE);
        png_write_info(png, info);
        for (int y = 0; y < pels.height; ++y) {
            const unsigned char* s = pels.index.data() + static_cast<std::size_t>(y * pels.width);
            for (std::size_t x = 0; x < row_bytes; ++x) {
                const std::size_t l = 2 * x;
                row[x] = static_cast<png_byte>((s[l] << 4) | (l + 1 < static_cast<std::size_t>(pels.width) ? s[l + 1] : 0));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

template <class F>
double time_ms(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string program = VESPRA_PROGRAM;
    std::string baseline;
    unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    bool ephem = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "chart_scenes: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--rounds") rounds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--program") program = value();
        else if (a == "--baseline") baseline = value();
        else if (a == "--threads") threads = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        else if (a == "--ephem") ephem = true;
        else {
            std::fprintf(stderr,
                         "usage: chart_scenes [--rounds N] [--program PATH] [--baseline PATH] [--threads N] [--ephem]\n");
            return 2;
        }
    }
    const fs::path work = fs::temp_directory_path() / ("chart_scenes." + std::to_string(getpid()));
    fs::create_directories(work);

    const std::vector<Scene> all = scenes();
    struct Prepared {
        std::vector<CatalogueWindow> files;
        Pels pels;
        std::vector<std::string> args;
        std::vector<std::string> baseline_args;
    };
    std::vector<Prepared> prepared;
    for (std::size_t s = 0; s < all.size(); ++s) {
        Prepared p;
        p.files = scene_catalogues(program, all[s], work);
        const auto pels = pels_of(work / "progress.png");
        if (!pels) {
            std::fprintf(stderr, "chart_scenes: %s did not write scene %s\n", program.c_str(), all[s].name);
            return 1;
        }
        p.pels = *pels;
        p.args = all[s].args;
        p.args.insert(p.args.end(), {"--quiet", "--output", (work / ("scene" + std::to_string(s) + ".png")).string()});
        p.baseline_args = all[s].args;
        p.baseline_args.insert(p.baseline_args.end(),
                               {"--quiet", "--output", (work / ("baseline" + std::to_string(s) + ".png")).string()});
        prepared.push_back(std::move(p));
    }

    const std::size_t n = all.size();
    std::vector<std::vector<double>> scene_ms(n), baseline_ms(n), read_ms(n), project_ms(n), project_cores_ms(n),
        png_ms(n);
    std::vector<double> start_ms, ephem_ms, baseline_ephem_ms;
    const std::vector<std::string> ephem_args = {"ephem", "all", "--start", "2024-01-15", "--step", "1", "--count", "10000"};
    long sink = 0;
    for (int r = 0; r < rounds; ++r) {
        start_ms.push_back(run_ms(program, {"--help"}));
        for (std::size_t s = 0; s < n; ++s) {
            Prepared& p = prepared[s];
            scene_ms[s].push_back(run_ms(program, p.args));
            if (!baseline.empty()) baseline_ms[s].push_back(run_ms(baseline, p.baseline_args));
            std::vector<std::vector<unsigned char>> blocks;
            read_ms[s].push_back(time_ms([&] { blocks = read_windows(p.files); }));
            project_ms[s].push_back(time_ms([&] { sink += project_records(p.files, blocks, 0, 1); }));
            project_cores_ms[s].push_back(time_ms([&] {
                std::vector<std::thread> pool;
                std::vector<long> counts(threads);
                for (unsigned t = 0; t < threads; ++t)
                    pool.emplace_back([&, t] { counts[t] = project_records(p.files, blocks, t, threads); });
                for (std::thread& t : pool) t.join();
                for (long c : counts) sink += c;
            }));
            png_ms[s].push_back(time_ms([&] { write_minimal_png(p.pels, work / "limit.png"); }));
        }
        if (ephem) {
            ephem_ms.push_back(run_ms(program, ephem_args));
            if (!baseline.empty()) baseline_ephem_ms.push_back(run_ms(baseline, ephem_args));
        }
    }

    std::printf("%d rounds; medians in ms; %u threads for the cores limit (checksum %ld)\n", rounds, threads, sink);
    std::printf("process start (vespra --help): %.2f ms\n\n", median(start_ms));
    std::printf("%-48s %8s %7s %7s %7s %7s %8s %6s", "scene", "time", "read", "proj", "png", "limit", "x limit",
                "cores");
    if (!baseline.empty()) std::printf(" %9s %8s", "baseline", "x base");
    std::printf("\n");
    for (std::size_t s = 0; s < n; ++s) {
        const double t = median(scene_ms[s]);
        const double limit = median(start_ms) + median(read_ms[s]) + median(project_ms[s]) + median(png_ms[s]);
        const double cores = median(start_ms) + median(read_ms[s]) + median(project_cores_ms[s]) + median(png_ms[s]);
        std::printf("%-48s %8.2f %7.2f %7.2f %7.2f %7.2f %8.2f %6.2f", all[s].name, t, median(read_ms[s]),
                    median(project_ms[s]), median(png_ms[s]), limit, t / limit, t / cores);
        if (!baseline.empty()) std::printf(" %9.2f %8.2f", median(baseline_ms[s]), median(baseline_ms[s]) / t);
        std::printf("\n");
    }
    std::printf("\nx limit: time / (start + read + proj + png); cores: the same with the projection on %u threads\n",
                threads);
    if (ephem) {
        const double t = median(ephem_ms);
        std::printf("\nvespra ephem all, 10 000 instants: %.1f ms, %.0f positions/s", t, 100000.0 / (t / 1000.0));
        if (!baseline.empty()) {
            const double b = median(baseline_ephem_ms);
            std::printf("; baseline %.1f ms, %.0f positions/s", b, 100000.0 / (b / 1000.0));
        }
        std::printf("\n");
    }
    std::error_code error;
    fs::remove_all(work, error);
    for (const auto& v : scene_ms)
        for (double x : v)
            if (x < 0) {
                std::fprintf(stderr, "chart_scenes: a scene run failed\n");
                return 1;
            }
    return 0;
}
