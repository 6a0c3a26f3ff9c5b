#pragma once

namespace tarvik {

// `tarvik worksheet FILE [--input IN] [--filled] [--questions N] -o OUT.pdf`;
// the arguments after the subcommand. The PDF comes from the worksheet module.
int worksheet_command(int argc, char** argv);

} // namespace tarvik
