#include "htmlparser/Vornel.h"

#include <string_view>
#include <utility>

#include "htmlparser/ByteBlocks.h"
#include "htmlparser/LinkRules.h"
#include "htmlparser/ResultLists.h"
#include "htmlparser/TextRoutines.h"
#include "htmlparser/TextSearch.h"

// The component, its scanner and the tag analysis. Everything here works on views of the text
// wherever it can, so that the scan copies a run of characters once at most and the analysis of
// a tag allocates only the entries it adds to the results.

using namespace vornel;

namespace {

// Whether the tag name of Tag (the part before its first space) is Name, an upper-case name
// with no space: then Tag begins with Name, ignoring case, followed by a space or by nothing.
inline bool IsName(std::string_view Tag, std::string_view Name) {
  return Tag.size() >= Name.size() && EqualsIgnoringCase(Tag.substr(0, Name.size()), Name) &&
         (Tag.size() == Name.size() || Tag[Name.size()] == ' ');
}

// Whether Tag (not empty) may have a name that the analysis acts on (A, IMG, FRAME, META, !--,
// TITLE, /TITLE), judged by its first two characters; any other tag changes nothing unless a
// title is being collected or OnFoundTag is assigned.
inline bool NameMayMatter(std::string_view Tag) {
  const size_t Size = Tag.size();
  const char Second = Size > 1 ? Upper(Tag[1]) : '\0';
  switch (Upper(Tag[0])) {
    case 'A':
      return Size == 1 || Second == ' ';
    case 'I':
      return Size >= 3 && Second == 'M';
    case 'F':
      return Size >= 5 && Second == 'R';
    case 'M':
      return Size >= 4 && Second == 'E';
    case '!':
      return Size >= 3 && Second == '-';
    case 'T':
      return Size >= 5 && Second == 'I';
    case '/':
      return Size >= 6 && Second == 'T';
    default:
      return false;
  }
}

// Appends the line's rest from At to Buffer; the line's copy itself becomes Buffer if Buffer
// is empty.
void CarryOver(std::string& LineCopy, size_t At, std::string& Buffer) {
  if (Buffer.empty()) {
    LineCopy.erase(0, At);
    Buffer.swap(LineCopy);
  } else {
    Buffer.append(LineCopy, At);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The component.

StringList& TVornel::HTML() { return FHTML; }

void TVornel::SetHTML(const StringList& Lines) { FHTML.Assign(Lines); }

TParsed& TVornel::Parsed() { return FParsed; }

bool TVornel::AnyHandlerAssigned() const {
  return OnParsing || OnFoundHyperlink || OnFoundTag || OnFoundText || OnFoundComment;
}

// ---------------------------------------------------------------------------------------------
// The scanner.

// The working state of one scan. It lives on the stack of Parse, so no handler can reach it, and
// a handler that calls Parse again gets a state of its own.
struct TVornel::ScanState {
  bool TagMode = false;
  // The characters of the open tag after its last "<" (the "<" itself is left out): the part
  // before a later "<" can never be reported, so it is dropped as soon as that "<" is met.
  std::string TagBuffer;
  // The current text run's characters from earlier lines (a run within one line is never copied).
  std::string TextBuffer;
  // The line being scanned, as it was when the scan reached it, while handlers are assigned:
  // a handler may change or delete any line, and the scan must never look into the list across a
  // handler call.
  std::string LineCopy;
};

StringList& TVornel::ResultList(int Id) { return ResultLists[Id].In(FParsed); }

// The lists keep the memory of the entries that they held before (see StringList::AddCopy), so
// that a component parsing page after page allocates only for what outgrows earlier pages.
void TVornel::AddResult(int Id, std::string_view Value) { ResultList(Id).AddCopy(Value); }

void TVornel::Parse() {
  // Step 1, the reset of the results.
  for (int Id = 0; Id < ResultListCount; ++Id) ResultList(Id).Clear();
  FParsed.Description.clear();
  FParsed.Keyword.clear();
  FParsed.Title.clear();

  if (FHTML.Count() == 0) return;
  ScanState State;
  const int LineCount = FHTML.Count();
  for (int Index = 0; Index < LineCount; ++Index) {
    // Mend: a handler may have shrunk the list; a line that no longer exists ends the scan.
    if (Index >= FHTML.Count()) break;
    const std::string& Line = std::as_const(FHTML)[Index];
    if (Line.empty()) continue;
    if (AnyHandlerAssigned()) {
      State.LineCopy.assign(Line);
      ScanLine(State, Index + 1);
    } else {
      // No handler: nothing but this scan runs until the line is done, so the line can be read
      // in place.
      ScanLineQuietly(State, Line.data(), Line.size());
    }
  }
  if (!State.TextBuffer.empty()) {
    InTitle = false;
    TextRun(State.TextBuffer);
  }
  // An open tag is dropped.
}

void TVornel::FireParsing(size_t Count, int LineNumber) {
  for (size_t I = 0; I < Count && OnParsing; ++I) OnParsing(*this, LineNumber, FHTML.Count());
}

// Scans one non-empty line, State.LineCopy, while handlers are assigned. Instead of stepping
// through the characters one by one it jumps from one "<" or ">" that matters to the next and
// takes the runs between them whole; OnParsing, when assigned, is still called once before each
// character, in order and before the character's effect, which it cannot change (the scan state
// is out of its reach and the line is a copy).
void TVornel::ScanLine(ScanState& State, int LineNumber) {
  const char* Line = State.LineCopy.data();
  size_t Length = State.LineCopy.size();
  size_t At = 0;
  while (At < Length) {
    if (!State.TagMode) {
      const char* Open = byteblocks::FindFirstOf(Line, Line + At, Line + Length, '<');
      const size_t Stop = static_cast<size_t>(Open - Line);
      const bool Found = Stop < Length;
      if (OnParsing) FireParsing(Found ? Stop - At + 1 : Length - At, LineNumber);
      if (!Found) {
        CarryOver(State.LineCopy, At, State.TextBuffer);  // the run goes on into the next line
        return;
      }
      if (State.TextBuffer.empty() && Stop - At >= 65536 && Stop - At > Length - Stop) {
        // A long run that fills most of the line: the line's copy itself becomes the text, and
        // only the rest of the line is copied, so that the line is not held three times over.
        std::string Rest(Line + Stop + 1, Length - Stop - 1);
        State.LineCopy.resize(Stop);
        State.LineCopy.erase(0, At);
        State.TextBuffer.swap(State.LineCopy);
        State.LineCopy.swap(Rest);
        Line = State.LineCopy.data();
        Length = State.LineCopy.size();
        TextRun(State.TextBuffer);
        State.TextBuffer = std::string();
        State.TagMode = true;
        State.TagBuffer.clear();
        At = 0;
        continue;
      }
      if (State.TextBuffer.empty()) {
        if (Stop > At) {
          // A handler may be called: hand it the buffer, whose memory is reused, not a new copy.
          State.TextBuffer.assign(Line + At, Stop - At);
          TextRun(State.TextBuffer);
          State.TextBuffer.clear();
        }
      } else {
        State.TextBuffer.append(Line + At, Stop - At);
        TextRun(State.TextBuffer);
        State.TextBuffer.clear();
      }
      State.TagMode = true;
      State.TagBuffer.clear();
      At = Stop + 1;
    } else {
      // The end of the tag, and the last "<" before it.
      const byteblocks::FirstAndLastBefore End =
          byteblocks::FindFirstAndLastBefore(Line, Line + At, Line + Length, '>', '<');
      const size_t Stop = static_cast<size_t>(End.First - Line);
      const bool Found = Stop < Length;
      if (OnParsing) FireParsing(Found ? Stop - At + 1 : Length - At, LineNumber);
      // The tag text restarts after the last "<" before the end of the tag.
      if (End.LastBefore) {
        State.TagBuffer.clear();
        At = static_cast<size_t>(End.LastBefore - Line) + 1;
      }
      if (!Found) {
        CarryOver(State.LineCopy, At, State.TagBuffer);  // the tag goes on into the next line
        return;
      }
      // A handler may be called: hand it the buffer, whose memory is reused, not a new copy.
      State.TagBuffer.append(Line + At, Stop - At);
      TagText(State.TagBuffer, &State.TagBuffer);
      State.TagBuffer.clear();
      State.TagMode = false;
      At = Stop + 1;
    }
  }
}

// ScanLine for a scan with no handler assigned, where no code but this component's can run until
// the line is done. One block search goes through every "<" and ">" of the line (a block of
// sixteen bytes at a time, see ByteBlocks.h), so that the many short tags and text runs of a
// page cost no search of their own. Tags that cannot change anything are skipped (see
// NameMayMatter).
void TVornel::ScanLineQuietly(ScanState& State, const char* Line, size_t Length) {
  bool TagMode = State.TagMode;
  size_t Start = 0;  // where the current text run, or the current tag text, begins in this line
  // Each "<" and ">" of the line, in order; never stops the walk.
  auto Event = [&](const char* Mark) {
    const size_t At = static_cast<size_t>(Mark - Line);
    if (!TagMode) {
      if (*Mark != '<') return false;  // a ">" in text is text
      if (State.TextBuffer.empty()) {
        if (At > Start && InTitle) TextRun(std::string_view(Line + Start, At - Start));
      } else {
        State.TextBuffer.append(Line + Start, At - Start);
        TextRun(State.TextBuffer);
        State.TextBuffer.clear();
      }
      TagMode = true;
      State.TagBuffer.clear();
    } else if (*Mark == '<') {
      State.TagBuffer.clear();  // the tag text restarts after it
    } else {
      if (State.TagBuffer.empty()) {
        const std::string_view Tag(Line + Start, At - Start);
        if (InTitle || (!Tag.empty() && NameMayMatter(Tag))) TagText(Tag, nullptr);
      } else {
        State.TagBuffer.append(Line + Start, At - Start);
        TagText(State.TagBuffer, nullptr);
        State.TagBuffer.clear();
      }
      TagMode = false;
    }
    Start = At + 1;
    return false;
  };
  byteblocks::ForEachOf(Line, Line, Line + Length, Event, '<', '>');
  // The run or the tag goes on into the next line.
  (TagMode ? State.TagBuffer : State.TextBuffer).append(Line + Start, Length - Start);
  State.TagMode = TagMode;
}

// Calls Handler with a string holding Text: the component's spare string, whose memory is
// reused from call to call, unless a call that uses it is still running (a handler that parses
// again), in which case a new one.
void TVornel::CallWithText(const std::function<void(TVornel&, const std::string&)>& Handler,
                           std::string_view Text) {
  if (FSpareInUse) {
    Handler(*this, std::string(Text));
    return;
  }
  FSpareInUse = true;
  struct Release {
    bool& InUse;
    ~Release() { InUse = false; }
  } Guard{FSpareInUse};
  FSpare.assign(Text);
  Handler(*this, FSpare);
}

void TVornel::HandleText(const std::string& Text) {
  const std::string Copy(Text);  // the argument may be one of this component's own texts
  TextRun(Copy);
}

void TVornel::TextRun(const std::string& Text) {
  if (InTitle) {
    TitleText = Text;
  } else if (OnFoundText) {
    OnFoundText(*this, Text);
  }
}

void TVornel::TextRun(std::string_view Text) {
  if (InTitle) {
    TitleText.assign(Text);
  } else if (OnFoundText) {
    OnFoundText(*this, std::string(Text));
  }
}

// ---------------------------------------------------------------------------------------------
// The tag analysis.

void TVornel::HandleTag(const std::string& Tag) {
  const std::string Copy(Tag);  // the argument may be one of this component's own texts
  TagText(Copy, &Copy);
}

// Tag lies in memory that no handler can reach (the line when no handler is assigned, else the
// tag buffer of the scan or a copy of the caller's text), so it stays valid across the handler
// calls below. Whole, if given, is a string holding Tag, handed to OnFoundTag without a copy.
void TVornel::TagText(std::string_view Tag, const std::string* Whole) {
  // 1. Title collection.
  if (InTitle && !ContainsIgnoringCase(Tag, TitleEndTag)) {
    TitleText.reserve(TitleText.size() + Tag.size() + 2);
    TitleText += '<';
    TitleText.append(Tag);
    TitleText += '>';
    return;
  }
  // 2.
  if (OnFoundTag && !Contains(Tag, "!--")) OnFoundTag(*this, Whole ? *Whole : std::string(Tag));
  // 3-4. The name is the part before the first space, so a name of the table below is the
  // text's start followed by a space or by nothing; the first character tells which to try.
  if (Tag.empty()) return;
  switch (Upper(Tag[0])) {
    case 'A':
      if (IsLinkTag(Tag)) LinkAnalysis(Tag);
      break;
    case 'I':
      if (IsName(Tag, "IMG"))
        AddResult(ImagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
      break;
    case 'F':
      if (IsName(Tag, "FRAME"))
        AddResult(FramePagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
      break;
    case 'M':
      if (IsName(Tag, "META")) MetaAnalysis(Tag);
      break;
    case '!':
      if (IsName(Tag, "!--") && OnFoundComment) {
        CallWithText(OnFoundComment,
                     Tag.size() < 8 ? std::string_view() : Tag.substr(4, Tag.size() - 7));
      }
      break;
    case 'T':
      if (IsName(Tag, "TITLE")) {
        InTitle = true;
        TitleEndTag = "/TITLE";
      }
      break;
    case '/':
      if (IsName(Tag, "/TITLE")) {
        InTitle = false;
        TitleEndTag.clear();
        FParsed.Title = TitleText;
        TitleText.clear();
      }
      break;
    default:
      break;
  }
}

void TVornel::LinkAnalysis(std::string_view Tag) {
  // 1. The address as written; the tests below look at it upper-cased (ignoring case).
  const std::string_view Address = HrefValue(Tag);
  // 2-3. The extension of the file name, and its group.
  const AddressClass Class = ClassifyAddress(Address, Tag.data());
  const Schemes& U = Class.U;
  const bool Remote = U.Http;
  if (Class.Pair >= 0) AddResult(PairsId + 2 * Class.Pair + (Remote ? 1 : 0), Address);
  // 4. The scheme.
  if (U.Mailto) {
    AddResult(EMailsId, Address.substr(7));
  } else if (U.Ftp) {
    AddResult(FTPlinksId, Address);
  } else if (U.Http) {
    AddResult(HTTPlinksId, Address);
  } else if (!U.Separator) {
    AddResult(LocallinksId, Address);
  } else if (OnFoundHyperlink) {
    CallWithText(OnFoundHyperlink, Address);
  }
  // 5.
  AddResult(HyperlinksId, Address);
}

void TVornel::MetaAnalysis(std::string_view Tag) {
  const std::string_view Name = AttributeValueView(ExtractAttributeView(Tag, "name"));
  std::string_view Content;
  if (Contains(Tag, "VALUE")) Content = AttributeValueView(ExtractAttributeView(Tag, "value"));
  if (Contains(Tag, "CONTENT")) Content = AttributeValueView(ExtractAttributeView(Tag, "content"));
  if (EqualsIgnoringCase(Name, "KEYWORD")) {
    FParsed.Keyword.assign(Content);
  } else if (EqualsIgnoringCase(Name, "DESCRIPTION")) {
    FParsed.Description.assign(Content);
  }
}
