#pragma once

// A parser with all five handlers assigned, recording every event in order as a string:
// "text:...", "tag:...", "comment:...", "link:..." and, when asked for, "parsing:L/T".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlparser/Vornel.h"
#include "tests/support/CoreTestSupport.h"

using coretest::Entries;
using coretest::ListOf;
using coretest::Strings;

class VornelRecorder : public ::testing::Test {
 protected:
  VornelRecorder() {
    V.OnFoundText = [this](TVornel& Sender, const std::string& Text) {
      EXPECT_EQ(&Sender, &V);
      Events.push_back("text:" + Text);
    };
    V.OnFoundTag = [this](TVornel& Sender, const std::string& Tag) {
      EXPECT_EQ(&Sender, &V);
      Events.push_back("tag:" + Tag);
    };
    V.OnFoundComment = [this](TVornel& Sender, const std::string& Comment) {
      EXPECT_EQ(&Sender, &V);
      Events.push_back("comment:" + Comment);
    };
    V.OnFoundHyperlink = [this](TVornel& Sender, const std::string& Hyperlink) {
      EXPECT_EQ(&Sender, &V);
      Events.push_back("link:" + Hyperlink);
    };
  }

  void RecordParsing() {
    V.OnParsing = [this](TVornel& Sender, int Lines, int Total) {
      EXPECT_EQ(&Sender, &V);
      Events.push_back("parsing:" + std::to_string(Lines) + "/" + std::to_string(Total));
    };
  }

  // Sets the lines, parses them and gives the events.
  Strings Run(const Strings& Lines) {
    V.SetHTML(ListOf(Lines));
    Events.clear();
    V.Parse();
    return Events;
  }

  // Analyses one tag text and gives the events.
  Strings Tag(const std::string& TagText) {
    Events.clear();
    V.HandleTag(TagText);
    return Events;
  }

  TVornel V;
  Strings Events;
};
