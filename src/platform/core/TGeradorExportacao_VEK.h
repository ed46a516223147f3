#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// A field of the generator's detail line: the row's field `nome` in `tamanho` positions (0: as
// it comes), left-aligned unless told otherwise.
struct TCampoExportacao_VEK {
    std::string nome;
    int tamanho = 0;
    bool alinhaDireita = false;
};

// Group header: a change of `campo` (the first row too) starts a group; the event sees the
// line buffer of the file being built before the group's first line is added.
struct TGroupHeaderExportacao_VEK {
    std::string campo;
    std::function<void(std::vector<std::string>& linhas)> AfterHeader;
};

// Group end: after the group's last row, its `campos` (of that row) are written as one line;
// no fields: nothing written.
struct TGroupEndExportacao_VEK {
    std::string campo;
    std::vector<TCampoExportacao_VEK> campos;
};

// The file generator of government text files: reads rows in order, writes one detail line per
// row into a buffer, raises the group events, and after the last row (and the after-export event)
// saves what the buffer holds as Diretorio/NomeArquivo.Extensao, lines ended by CR LF. A file is
// written whole or not at all (an earlier file of that name stays until the new one is complete).
class TGeradorExportacao_VEK {
public:
    // The rows read: the current row's fields by name, as text.
    class IDados {
    public:
        virtual ~IDados() = default;
        virtual bool Eof() const = 0;
        virtual void Next() = 0;
        virtual std::string Campo(std::string_view nome) const = 0;
    };

    std::string NomeArquivo;
    std::string Extensao;
    std::filesystem::path Diretorio;
    std::vector<TCampoExportacao_VEK> Campos;
    // Doubled blanks of the fields kept as they come (otherwise made single).
    bool ManterEspacosDuplos = true;
    // Accents of the fields replaced by plain letters.
    bool SubstituirAcentos = false;
    std::vector<TGroupHeaderExportacao_VEK> GroupHeaders;
    std::vector<TGroupEndExportacao_VEK> GroupEnds;
    std::function<void()> AfterExportacao;

    // False when there is no row (nothing written); true when the file was written.
    bool Exportar(IDados& dados);

    // The buffer of the file being built (the events may save and clear it).
    std::vector<std::string>& Linhas() { return linhas_; }
    std::filesystem::path CaminhoArquivo() const;

    // Saves `linhas` as `arquivo` with CR LF after every line, whole or not at all.
    static void GravaLinhas(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas);

private:
    std::string Monta(const std::vector<TCampoExportacao_VEK>& campos, const IDados& dados) const;
    std::vector<std::string> linhas_;
};

}  // namespace pm
