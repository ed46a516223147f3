/*
 * Reads finished PDF and XLSX files back as text, page counts, dark pixels, images and cells, so
 * that tests can check what was really written. The PDF functions start command-line tools from
 * /usr/bin as child processes, and most go through Run, which turns a failed exit into an
 * exception. Workbooks are read in process with TLeitorXlsx.
 */
#include "platform/report/ReportFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/vekbase/TLeitorXlsx.h"
#include "support/ChildProcess.h"

namespace pm::test {

namespace {

std::string Run(const std::string& program, const std::vector<std::string>& arguments) {
    ChildProcess child(program, arguments, {});
    if (child.Wait() != 0) throw std::runtime_error(program + " failed: " + child.Output());
    return child.Output();
}

}  // namespace

// The final "-" sends the text to standard output, where Run collects it. Giving the same number
// to -f and -l limits it to one page.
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
    // Does not use Run, because a failed exit is an answer here and not an error. A missing file
    // therefore gives the same empty result as a wrong password.
    if (child.Wait() != 0) return std::nullopt;
    return child.Output();
}

int PdfPages(const std::filesystem::path& pdf) {
    const std::string info = Run("/usr/bin/pdfinfo", {pdf.string()});
    const auto at = info.find("Pages:");
    if (at == std::string::npos) throw std::runtime_error("pdfinfo without pages: " + info);
    // Skips the six characters of "Pages:"; stoi passes over the padding and stops after the
    // digits.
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
    // Takes the single whitespace after the maximum value. Left in place, it would be read as the
    // first pixel and counted as dark, since a newline is 10.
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
    // pdftoppm adds ".png" to the root by itself, so a rename is needed only when the caller's
    // extension differs, such as "page.PNG".
    if (root.string() + ".png" != png.string()) std::filesystem::rename(root.string() + ".png", png);
}

std::map<std::string, std::string> XlsxCells(const std::filesystem::path& xlsx) {
    // read as the module reads the workbooks others send it, within limits no report reaches
    TLeitorXlsx leitor(xlsx, TLimitesXlsx{64u << 20, 256u << 20, 1000000, 16384});
    const std::vector<std::string> planilhas = leitor.Planilhas();
    if (planilhas.empty()) throw std::runtime_error("no sheet in " + xlsx.string());
    leitor.AbrePlanilha(planilhas.front());
    std::map<std::string, std::string> cells;
    while (leitor.Proximo()) {
        const std::vector<std::string>& celulas = leitor.Celulas();
        for (size_t coluna = 0; coluna < celulas.size(); ++coluna) {
            if (celulas[coluna].empty()) continue;
            std::string letras;
            // Column letters have no zero digit, hence the n - 1. Index 27 gives n = 28: 27 % 26
            // is 1, "B", then n = 27 / 26 = 1 gives "A" in front, so "AB".
            for (size_t n = coluna + 1; n > 0; n = (n - 1) / 26) letras.insert(letras.begin(), char('A' + (n - 1) % 26));
            cells[letras + std::to_string(leitor.Linha())] = celulas[coluna];
        }
    }
    return cells;
}

// Binary mode keeps the pixel bytes of PdfInk unchanged. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pm::test
