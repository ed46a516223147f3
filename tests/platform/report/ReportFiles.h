#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pm::test {

// What a person would read in the report files: the text of a PDF page (pdftotext), and the
// cells of the first sheet of an XLSX ("B3" -> shown text; numbers as the file stores them, dates
// "DD/MM/YYYY"; empty cells left out).
// `layout` keeps the columns as printed; without it each text run is a line of its own (how a
// diagonal text comes out in one piece).
std::string PdfText(const std::filesystem::path& pdf, int page = 0, bool layout = true);  // page 0: every page
int PdfPages(const std::filesystem::path& pdf);
// The text of a protected PDF opened with `senha` (user password); nothing when it does not open.
std::optional<std::string> PdfTextComSenha(const std::filesystem::path& pdf, const std::string& senha);
// Dark pixels of a page, drawn at 150 dpi, in a rectangle given in millimetres from the top left.
int PdfInk(const std::filesystem::path& pdf, int page, double x1, double y1, double x2, double y2);
// A page drawn as a person sees it, at 100 dpi, written as the PNG file `png`.
void PdfPagePng(const std::filesystem::path& pdf, int page, const std::filesystem::path& png);
std::map<std::string, std::string> XlsxCells(const std::filesystem::path& xlsx);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace pm::test
