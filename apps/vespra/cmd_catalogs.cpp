// `vespra catalogs`: lists the catalogue and auxiliary files the program finds and checks
// each against its format.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalogue_check.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/line_tables.h"
#include "catalog/star_catalog.h"
#include "pm/dos/file_search.h"
#include "pm/dos/module.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

// Gathers a format report for the star, deep-sky, city, national-name and auxiliary files and for
// the line tables of one resource library, then prints them. run_catalogs reads the options,
// builds one file search over two directories, collects the whole list of reports and only then
// hands them to print_report. Reports go to stdout; problems of damaged files are repeated on
// stderr, also with --quiet. Damage alone decides the exit status, so a file that is merely
// missing leaves it at 0.
void print_help(std::FILE* out) {
    std::fprintf(out,
                 "Usage: vespra catalogs [--data DIR] [--shipped DIR] [--module NAME|PATH] [--quiet]\n"
                 "\n"
                 "Lists every star, deep-sky and auxiliary file the program finds, where it was\n"
                 "found and what it holds (record counts, the magnitude range of the header and of\n"
                 "the records, right-ascension order, companion files), the line tables of the\n"
                 "resource library, and checks each file against its format.\n"
                 "\n"
                 "Files are looked for in the working directory, then in the shipped data\n"
                 "directory, names matched without regard to case.\n"
                 "\n"
                 "Options:\n"
                 "  --data DIR       the working directory (default $XDG_DATA_HOME/vespra)\n"
                 "  --shipped DIR    the shipped data directory (default $VESPRA_DATA_DIR or the\n"
                 "                   build's data directory)\n"
                 "  --module NAME    the resource library to check (default ZERUVAR)\n"
                 "  --quiet          print only damaged files\n"
                 "  --help           this text\n"
                 "\n"
                 "Exit status: 0 when no file is damaged, 1 when a file is damaged (each is named\n"
                 "with its reason on stderr), 2 on bad usage. Missing optional files are listed\n"
                 "but are no damage.\n");
}

// With quiet set, a report without damage prints nothing, so its notes are dropped along with its
// facts.
void print_report(const catalog::FileReport& r, bool quiet) {
    if (quiet && !r.damaged()) return;
    // Damage is tested before presence, so a damaged report reads DAMAGED whatever found() says.
    const char* status = r.damaged() ? "DAMAGED" : (r.found() ? "ok" : "missing");
    // The location is dereferenced only after found() has said yes; otherwise a dash fills the
    // column.
    std::printf("%-18s %-8s %s\n", r.name.c_str(), status, r.found() ? r.where->c_str() : "-");
    for (const std::string& f : r.facts) std::printf("    %s\n", f.c_str());
    for (const std::string& w : r.warnings) std::printf("    note: %s\n", w.c_str());
    for (const std::string& p : r.problems) std::printf("    damaged: %s\n", p.c_str());
}

int run_catalogs(int argc, char** argv) {
    std::filesystem::path working;
    std::filesystem::path shipped;
    std::string module(catalog::line_table_module_name);
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // The lambda captures i by reference and steps it onto the value, so the loop's own ++i
        // then passes over it: for "--data X" at i = 1 it returns argv[2] and the loop goes on at
        // 3. A null return means the message has already been printed.
        auto value = [&](const char* option) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vespra catalogs: %s needs a value\n", option);
                return nullptr;
            }
            return argv[++i];
        };
        // Options are handled from left to right, so a bad option before --help still ends in
        // exit_usage.
        if (a == "--help" || a == "-h") {
            print_help(stdout);
            return exit_ok;
        } else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return exit_usage;
            working = v;
        } else if (a == "--shipped") {
            const char* v = value("--shipped");
            if (!v) return exit_usage;
            shipped = v;
        } else if (a == "--module") {
            const char* v = value("--module");
            if (!v) return exit_usage;
            module = v;
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "vespra catalogs: unknown option '%s'\n\n", argv[i]);
            print_help(stderr);
            return exit_usage;
        }
    }
    // An empty path counts as not given and takes the default. The working directory comes first
    // in the list, ahead of the shipped one.
    const pm::FileSearch search(
        {working.empty() ? pm::FileSearch::default_working_directory() : working,
         shipped.empty() ? pm::FileSearch::shipped_data_directory() : shipped});
    if (!quiet) {
        std::printf("Searching");
        for (const auto& d : search.directories()) std::printf(" %s", d.c_str());
        std::printf("\n\n");
    }

    std::vector<catalog::FileReport> reports;
    // One check can return several reports; they are moved onto the end of the list, which keeps
    // the order of the calls below as the order of printing.
    auto add = [&](std::vector<catalog::FileReport> more) {
        for (auto& r : more) reports.push_back(std::move(r));
    };
    for (int i = 0; i < catalog::star_catalogue_count; ++i) add(catalog::check_star_catalogue(search, i));
    for (int i = 0; i < catalog::deep_sky_catalogue_count; ++i) add(catalog::check_deep_sky_catalogue(search, i));
    reports.push_back(catalog::check_city_file(search));
    reports.push_back(catalog::check_national_names(search));
    add(catalog::check_line_tables(module));
    for (const char* name : {"VESPRA.DTA", "VESPRA.ORB", "README.TXT", "EARTH.BMP"})
        reports.push_back(catalog::check_present(search, name));

    int damaged = 0;
    for (const catalog::FileReport& r : reports) print_report(r, quiet);
    // A second pass keeps the stderr lines together after the listing; a file with three problems
    // gives three lines but counts once.
    for (const catalog::FileReport& r : reports) {
        if (!r.damaged()) continue;
        ++damaged;
        for (const std::string& p : r.problems)
            std::fprintf(stderr, "vespra catalogs: %s: damaged: %s\n", r.name.c_str(), p.c_str());
    }
    // The first number counts reports, those of missing files included.
    if (!quiet) std::printf("\n%zu files checked, %d damaged\n", reports.size(), damaged);
    return damaged > 0 ? exit_failure : exit_ok;
}

// Constructing this object at program start registers the command with its name, summary and entry
// function.
SubcommandRegistrar reg{{"catalogs", "list the catalogue files found and check their formats", &run_catalogs}};

}  // namespace
}  // namespace vespra::app
