#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ConversionJob;

// The text of a job that goes to its file in pieces while it is built (the job's pieces). The
// file receives the bytes the whole text's write would give; a character without a one-byte
// form stops the writing, and the old file stays, as it does when the whole text is refused.
namespace basic {

// Characters per chunk of a whole text's write, and the room kept for a text in pieces.
inline constexpr std::size_t PieceCharacters = 64 * 1024;

// Whether the job's text goes out in pieces: asked for, and nothing else takes the text.
bool writesInPieces(const ConversionJob& job);

// Hands all of outputText on; nothing while the text is kept whole.
void drainPieces(ConversionJob& job);

// Hands on the whole of outputText, then the bytes of words, which are written as they are;
// false, and nothing taken, while the text is kept whole.
bool handOnBytes(ConversionJob& job, std::string_view bytes);

// Hands on what is left; false when any piece could not be written.
bool finishPieces(ConversionJob& job);

// The length of the text so far, pieces handed on included.
std::size_t textLength(const ConversionJob& job);

// The length the text so far would have before any call-format comment were inserted, which
// is how the JOIN entries count their offsets.
std::size_t lengthBeforeComments(const ConversionJob& job);

// The names of the JOIN blocks that get a header line and so a comment, in block order.
std::vector<std::u16string> joinBlockNames(const ConversionJob& job);

// The comment found for the JOIN block about to be written, which then comes right after the
// header text; nothing when the text is kept whole or the source gives none.
void appendJoinComment(ConversionJob& job, std::size_t block);

}  // namespace basic
