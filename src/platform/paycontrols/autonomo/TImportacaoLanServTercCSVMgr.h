#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/vekbase/TLeitorDelimitado.h"

namespace pm {

class DbContext;

// The import of contributors' services from a text or CSV file: one service a line, its fields
// separated by ";" in the order of Layout() (a first line that does not begin with a digit is a
// header). Each good line is stored with its calculation in one transaction, so a service is
// never left without its calculation, whatever stops the import; each bad line is told by its
// number and reason and nothing of it is stored. A file over kLimites (larger than kTamanhoMaximo,
// of more lines than kLinhasMaximo...), empty, cut short inside quotes or not text is refused
// whole (Error) before any line of it is stored.
class TImportacaoLanServTercCSVMgr {
public:
    // A line is a service of some 100 bytes and each is calculated as it is stored: a month of
    // an office's services is some thousand lines, far below either limit.
    static constexpr uintmax_t kTamanhoMaximo = 20u * 1024u * 1024u;
    static constexpr uint64_t kLinhasMaximo = 100000;
    // A service's line is far below a kilobyte: a line of a megabyte, or a hundred fields, is no
    // services file. Lines of more fields than the layout's, below that, are told by their line.
    static constexpr TLimitesTexto kLimites{kTamanhoMaximo, kLinhasMaximo, 1u << 20, 100};
    // ";", fields between double quotes as spreadsheets write them, the encoding detected.
    static constexpr TFormatoDelimitado kFormato{';', '"', std::nullopt};
    static constexpr const char* kRecursoBloqueio = "frCalculoIndividualAutonomo";

    // One column of the file, as the layout consult shows it.
    struct TCampoLayout {
        int posicao = 0;
        std::string campo;
        std::string formato;
        bool obrigatorio = false;
        std::string descricao;
    };
    static const std::vector<TCampoLayout>& Layout();

    struct Resultado {
        int importados = 0;
        std::vector<std::string> recusadas;  // "Linha 3: ..."
    };

    // `usuario`: whose locks of the services' calculations apply.
    TImportacaoLanServTercCSVMgr(DbContext& db, int usuario) : db_(db), usuario_(usuario) {}

    Resultado Importa(const std::filesystem::path& arquivo);
    // The lines of a text already read (the file's contents).
    Resultado ImportaTexto(const std::string& texto);

private:
    Resultado ImportaRegistros(TLeitorDelimitado& leitor);
    bool CidadeCadastrada(int cidade);

    DbContext& db_;
    int usuario_;
    std::map<int, bool> cidades_;
};

}  // namespace pm
