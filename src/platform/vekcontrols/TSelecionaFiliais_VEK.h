#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pm {

class TEdit_Codigo_Search_VEK;
class TSpeedButton;

// The choice of the branches of the company typed in a screen's company edit (the companies
// whose head office it is): its button lists them to tick. Until the person ticks them, every
// branch is chosen (SetCheckAll); a list read for a company stops holding when the edit names
// another.
class TSelecionaFiliais_VEK {
public:
    explicit TSelecionaFiliais_VEK(TEdit_Codigo_Search_VEK& empresa) : empresa_(empresa) {}

    // The button that opens the list.
    void setSPFiliais(TSpeedButton& botao);
    // The single company typed has branches.
    bool getPossuiFiliais() const;
    // Every branch chosen, or none, when the list is next read.
    void SetCheckAll(bool marcar) { marcarTodas_ = marcar; }
    // Reads the branches of the company typed; with `mostrar`, the person ticks them.
    void getLista(bool mostrar);
    // The branches chosen, by code.
    std::vector<int> GetSelecaoFiliais() const;

private:
    using TFiliais = std::vector<std::pair<int64_t, std::string>>;
    TFiliais LeFiliais() const;

    TEdit_Codigo_Search_VEK& empresa_;
    int lidaDe_ = 0;  // the company whose branches were read
    TFiliais filiais_;
    std::vector<int64_t> marcadas_;
    bool marcarTodas_ = true;
};

}  // namespace pm
