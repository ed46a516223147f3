#include "platform/report/ReportFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>
#include <zip.h>

#include "support/ChildProcess.h"

namespace pm::test {

namespace {

std::string Run(const std::string& program, const std::vector<std::string>& arguments) {
    ChildProcess child(program, arguments, {});
    if (child.Wait() != 0) throw std::runtime_error(program + " failed: " + child.Output());
    return child.Output();
}

std::string ZipEntry(zip_t* archive, const char* name) {
    zip_file_t* entry = zip_fopen(archive, name, 0);
    if (!entry) return {};
    std::string data;
    char buffer[8192];
    for (zip_int64_t n; (n = zip_fread(entry, buffer, sizeof buffer)) > 0;) data.append(buffer, size_t(n));
    zip_fclose(entry);
    return data;
}

}  // namespace

std::string PdfText(const std::filesystem::path& pdf, int page, bool layout) {
    std::vector<std::string> arguments;
    if (layout) arguments.push_back("-layout");
    if (page > 0) arguments.insert(arguments.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    arguments.insert(arguments.end(), {pdf.string(), "-"});
    return Run("/usr/bin/pdftotext", arguments);
}

std::optional<std::string> PdfTextComSenha(const std::filesystem::path& pdf, const std::string& senha) {
    std::vector<std::string> arguments{"-layout"};
    if (!senha.empty()) arguments.insert(arguments.end(), {"-upw", senha});
    arguments.insert(arguments.end(), {pdf.string(), "-"});
    ChildProcess child("/usr/bin/pdftotext", arguments, {});
    if (child.Wait() != 0) return std::nullopt;
    return child.Output();
}

int PdfPages(const std::filesystem::path& pdf) {
    const std::string info = Run("/usr/bin/pdfinfo", {pdf.string()});
    const auto at = info.find("Pages:");
    if (at == std::string::npos) throw std::runtime_error("pdfinfo without pages: " + info);
    return std::stoi(info.substr(at + 6));
}

int PdfInk(const std::filesystem::path& pdf, int page, double x1, double y1, double x2, double y2) {
    constexpr double kDotsPerMm = 150 / 25.4;
    const auto px = [&](double mm) { return std::to_string(int(mm * kDotsPerMm)); };
    const auto root = pdf.parent_path() / "ink";
    Run("/usr/bin/pdftoppm", {"-r", "150", "-gray", "-singlefile", "-f", std::to_string(page), "-l", std::to_string(page),
                              "-x", px(x1), "-y", px(y1), "-W", px(x2 - x1), "-H", px(y2 - y1), pdf.string(), root.string()});
    // binary PGM: "P5", width, height, maximum value, then one byte a pixel
    std::istringstream image(ReadFile(root.string() + ".pgm"));
    std::filesystem::remove(root.string() + ".pgm");
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    image >> magic >> width >> height >> maximum;
    image.get();
    if (magic != "P5" || maximum != 255) throw std::runtime_error("unexpected image from pdftoppm");
    int dark = 0;
    for (int i = 0; i < width * height; ++i)
        if (image.get() < 128) ++dark;
    return dark;
}

void PdfPagePng(const std::filesystem::path& pdf, int page, const std::filesystem::path& png) {
    std::filesystem::create_directories(png.parent_path());
    auto root = png;
    root.replace_extension();
    Run("/usr/bin/pdftoppm", {"-r", "100", "-png", "-singlefile", "-f", std::to_string(page), "-l", std::to_string(page),
                              pdf.string(), root.string()});
    if (root.string() + ".png" != png.string()) std::filesystem::rename(root.string() + ".png", png);
}

std::map<std::string, std::string> XlsxCells(const std::filesystem::path& xlsx) {
    int error = 0;
    zip_t* archive = zip_open(xlsx.c_str(), ZIP_RDONLY, &error);
    if (!archive) throw std::runtime_error("not a zip: " + xlsx.string());
    const std::string shared = ZipEntry(archive, "xl/sharedStrings.xml");
    const std::string sheet = ZipEntry(archive, "xl/worksheets/sheet1.xml");
    zip_close(archive);
    std::vector<std::string> strings;
    pugi::xml_document sharedDoc;
    if (!shared.empty() && sharedDoc.load_string(shared.c_str()))
        for (auto si : sharedDoc.child("sst").children("si")) strings.push_back(si.child("t").text().get());
    pugi::xml_document sheetDoc;
    if (!sheetDoc.load_string(sheet.c_str())) throw std::runtime_error("no sheet in " + xlsx.string());
    std::map<std::string, std::string> cells;
    for (auto row : sheetDoc.child("worksheet").child("sheetData").children("row"))
        for (auto c : row.children("c")) {
            const std::string kind = c.attribute("t").value();
            const std::string value = kind == "inlineStr" ? c.child("is").child("t").text().get() : c.child("v").text().get();
            cells[c.attribute("r").value()] = kind == "s" ? strings.at(std::stoul(value)) : value;
        }
    return cells;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pm::test
