/*
 * Gives each engine test its own program folder, temp folder, scripted user and document list, so
 * that no test sees another's files. A test writes a file with MakeFile, gets a document from
 * Open, and compares its block with Names or the bytes on disk with Numbered. Numbered takes a
 * count, while Names takes both end lines: Numbered(3, 11) and Names(11, 13) cover the same lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_folder.h"
#include "engine/document_list.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex::testing {

// A document list over a fresh program folder, with helpers to make files and open them.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : files(ui) { files.TempFolder = TempFolder(); }

    // "L1\r\nL2\r\n...Ln\r\n"
    static std::string Numbered(int count, int from = 1) {
        std::string s;
        for (int i = from; i < from + count; ++i)
            s += "L" + std::to_string(i) + "\r\n";
        return s;
    }

    std::string MakeFile(const std::string& name, const std::string& bytes) {
        std::string path = dir / name;
        WriteFile(path, bytes);
        return path;
    }

    // Opens path in blocks of `block` lines and reads the first block, as the editor does.
    std::shared_ptr<TQXFile> Open(const std::string& path, bool edit, LineCount block) {
        // The block size has to be set before the first read, or the block would be filled to the
        // list's default size.
        auto doc = files.AddFile(path);
        auto opened = doc->OpenCurFile(edit);
        EXPECT_TRUE(opened.ok() && opened.value());
        doc->SetLinesPerBlock(LinesCount(block));
        EXPECT_TRUE(doc->ReadFirstBlock().ok());
        return doc;
    }

    static std::vector<std::string> Entries(const TQXFile& doc) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < doc.Lines().Count(); ++i)
            out.emplace_back(doc.Lines()[i]);
        return out;
    }

    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i)
            out.push_back("L" + std::to_string(i));
        return out;
    }

    // An error fails the test here, so EXPECT_FALSE(Yes(...)) accepts only a call that worked and
    // answered false.
    static bool Yes(const Result<bool>& r) {
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
        return r.ok() && r.value();
    }

    std::string OutputOf(const TQXFile& doc) { return ReadFile(doc.TempFilename()); }

    // Members are built in this order: files is handed ui, so ui must stay declared before it.
    ScopedProgramHome home;
    TempDir dir;
    ScriptedInteraction ui;
    TQXFiles files;
};

}  // namespace quodex::testing
