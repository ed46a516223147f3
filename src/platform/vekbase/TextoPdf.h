#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

// What reading one PDF may take, stated by each caller for the documents it reads (a guide is a
// few pages; a compressed stream may expand a thousandfold). `bytesArquivo` bounds the file,
// checked before it is read; `bytesPorStream` bounds one stream once inflated and `bytesTotal`
// the inflated streams of the whole document, both counted while inflating, so that a stream
// which lies about what it holds is stopped at the limit, never past it.
struct TLimitesPdf {
    uint64_t bytesArquivo;
    uint64_t bytesPorStream;
    uint64_t bytesTotal;
};

// The text a PDF shows, for finding labelled values in documents a portal issues (guides, DARFs);
// not a PDF renderer. Each content stream (plain or FlateDecode) is scanned for the literal strings
// of its text operators, escapes resolved, one blank after each, in the order of the streams;
// strings that are not UTF-8 are taken as the one-byte encoding the portals use (Latin-1). Nothing
// in the document is run or followed: no actions, scripts, links, embedded files or fonts; other
// filters are not decoded. A stream that inflates past a limit, or that is damaged, throws EPdfError
// naming `origem` and the byte where the stream starts; a PDF with no text gives "" (the caller
// judges what it did not find).
std::string TextoDoPdf(std::string_view pdf, std::string_view origem, const TLimitesPdf& limites);
// The same of a file; EPdfError naming it when it passes `bytesArquivo`, Error when it cannot be read.
std::string TextoDoArquivoPdf(const std::filesystem::path& arquivo, const TLimitesPdf& limites);

}  // namespace pm
