/*
 * Turns a forward-only row source into a text file: each row becomes a detail line in a shared
 * buffer, group events add lines around it, and the buffer is saved once the rows run out. For
 * each row the order is fixed: lines of groups that ended, header events, then the detail line.
 * Callbacks can change the buffer or the settings until the save.
 */
#include "platform/core/TGeradorExportacao_VEK.h"

#include <fstream>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"

namespace pm {

// Order matters: blanks are made single before the field is cut and padded, so the padding
// survives. With tamanho 5, "AB" becomes "AB" plus three blanks, or three blanks plus "AB" when
// right-aligned.
std::string TGeradorExportacao_VEK::Monta(const std::vector<TCampoExportacao_VEK>& campos, const IDados& dados) const {
    std::string linha;
    for (const TCampoExportacao_VEK& c : campos) {
        std::string valor = dados.Campo(c.nome);
        if (SubstituirAcentos) valor = RemoveAccents(valor);
        if (!ManterEspacosDuplos) {
            std::string simples;
            for (char ch : valor)
                if (!(ch == ' ' && !simples.empty() && simples.back() == ' ')) simples += ch;
            valor = std::move(simples);
        }
        if (c.tamanho > 0) {
            const size_t n = static_cast<size_t>(c.tamanho);
            if (Utf8Length(valor) > n) valor = std::string(Utf8Prefix(valor, n));
            valor = c.alinhaDireita ? PadLeft(valor, n) : PadRight(valor, n);
        }
        linha += valor;
    }
    return linha;
}

bool TGeradorExportacao_VEK::Exportar(IDados& dados) {
    linhas_.clear();
    if (dados.Eof()) return false;
    std::vector<std::string> anteriores(GroupHeaders.size());
    std::vector<std::string> finais(GroupEnds.size());
    bool primeira = true;
    // A group end writes the fields of the group's last row: the line is made before moving on.
    std::vector<std::string> pendentes(GroupEnds.size());
    auto fechaGrupos = [&](bool todos, const std::vector<bool>& mudou) {
        // Runs backwards, so when several groups end on one row the last configured writes its
        // line first.
        for (size_t g = GroupEnds.size(); g-- > 0;) {
            if (!todos && !mudou[g]) continue;
            if (!GroupEnds[g].campos.empty()) linhas_.push_back(pendentes[g]);
        }
    };
    while (!dados.Eof()) {
        std::vector<bool> fimMudou(GroupEnds.size(), false);
        for (size_t g = 0; g < GroupEnds.size(); ++g) {
            const std::string v = dados.Campo(GroupEnds[g].campo);
            fimMudou[g] = !primeira && v != finais[g];
            // Overwriting the old value here is harmless to the end line, since pendentes still
            // holds the previous row's text until the bottom of the loop.
            finais[g] = v;
        }
        if (!primeira) fechaGrupos(false, fimMudou);
        for (size_t g = 0; g < GroupHeaders.size(); ++g) {
            const std::string v = dados.Campo(GroupHeaders[g].campo);
            if (primeira || v != anteriores[g]) {
                anteriores[g] = v;
                if (GroupHeaders[g].AfterHeader) GroupHeaders[g].AfterHeader(linhas_);
            }
        }
        primeira = false;
        linhas_.push_back(Monta(Campos, dados));
        for (size_t g = 0; g < GroupEnds.size(); ++g)
            if (!GroupEnds[g].campos.empty()) pendentes[g] = Monta(GroupEnds[g].campos, dados);
        dados.Next();
    }
    fechaGrupos(true, {});
    if (AfterExportacao) AfterExportacao();
    // The path is worked out after AfterExportacao, so that event can still set the name.
    GravaLinhas(CaminhoArquivo(), linhas_);
    return true;
}

std::filesystem::path TGeradorExportacao_VEK::CaminhoArquivo() const {
    if (NomeArquivo.empty()) throw Error("gerador de arquivo sem nome de arquivo");
    return Diretorio / (Extensao.empty() ? NomeArquivo : NomeArquivo + "." + Extensao);
}

void TGeradorExportacao_VEK::GravaLinhas(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas) {
    WriteWholeFile(arquivo, [&](const std::filesystem::path& parcial) {
        // Binary mode keeps the explicit CR LF from being translated again on Windows.
        std::ofstream out(parcial, std::ios::binary);
        for (const std::string& l : linhas) out << l << "\r\n";
        // Flushing first brings errors of still buffered data into the stream state tested next.
        out.flush();
        if (!out) throw Error("não foi possível gravar o arquivo");
    });
}

}  // namespace pm
