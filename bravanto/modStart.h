#pragma once

// The program's entry: start-up order and shut-down.
namespace modStart {
int Main();
}
