// Times the flowchart and the pseudocode of a generated program of about N
// statements (ifs and fors nested up to four deep among assignments, cin and
// cout): the block tree, the layout and the SVG; prints the median of 51 runs
// of each, and of the layout alone.
// Usage: flowchart_bench [N]
#include "analysis/check_source.h"
#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/pseudocode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Statements in turn: an assignment, a cin, a cout, an if or a for whose
// body holds the next ones, as deep as four.
std::string program(int statements)
{
    std::string text = "main ( ) {\nint a , b = 1 , c , i ;\n";
    int open = 0;
    for (int k = 1, line = 0; k < statements; ++line) {
        if (line % 7 == 6 && (open > 3 || line % 3 == 0)) {
            text += "}\n";
            --open;
            continue;
        }
        switch (line % 7) {
        case 0: text += "a = a + b * 2 - c / 3 ;\n"; break;
        case 1: text += "cin >> c ;\n"; break;
        case 2: text += "cout << \"a = \" << a << \", c = \" << c ;\n"; break;
        case 3:
            text += "if ( a < b + c ) {\n";
            ++open;
            break;
        case 4:
            text += "for ( i = 0 ; i < 10 ; i ++ ) {\n";
            ++open;
            break;
        case 5: text += "b += 2 ;\n"; break;
        case 6: text += "c ++ ;\n"; break;
        }
        ++k;
    }
    return text + std::string(static_cast<std::size_t>(open), '}') + "\n}\n";
}

double median_ms(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < 51; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 25, times.end());
    return times[25];
}

} // namespace

int main(int argc, char** argv)
{
    const int statements = argc > 1 ? std::atoi(argv[1]) : 200;
    const tarvik::CheckReport report = tarvik::check_source(program(statements), '.');
    if (!report.passed) {
        std::fprintf(stderr, "the generated program failed the check: %s\n", report.lines.back().text.c_str());
        return 1;
    }
    const tarvik::BlockTree tree = tarvik::program_blocks(report);
    std::size_t bytes = 0;
    const double layout = median_ms([&] { tarvik::lay_out(tree); });
    const double flowchart = median_ms([&] { bytes = tarvik::flowchart_svg(tarvik::lay_out(tarvik::program_blocks(report))).size(); });
    const double pseudocode = median_ms([&] { tarvik::pseudocode_text(tarvik::pseudocode(report)); });
    std::printf("| %zu statements | layout %.3f ms | flowchart with its SVG (%zu bytes) %.3f ms | pseudocode %.3f ms |\n",
                report.statements.list.size(), layout, bytes, flowchart, pseudocode);
}
