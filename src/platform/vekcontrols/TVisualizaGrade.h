#pragma once
#include <string>

namespace pm {

class TComponent;
class TStringGrid;

// The print preview of a grid: its titles and the rows it shows, as the person sees them, on A4
// pages with the caption and the page numbers, in the host's page viewer.
class TVisualizaGrade {
public:
    static void Visualiza(const TComponent& dono, const TStringGrid& grade, const std::string& titulo);
};

}  // namespace pm
