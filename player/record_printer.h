// The --print-record flag: the saved player record as JSON, read without touching anything.
#pragma once
#include <iostream>
#include <string>

// Prints the record saved under dataDir (its backup when the file cannot be read) as JSON with
// every field and both lists, and returns 0. With no readable record it prints one line saying
// so and returns 1. Reads only: never creates, moves or writes a folder or a file.
int PrintRecord(const std::string& dataDir, std::ostream& out = std::cout);
