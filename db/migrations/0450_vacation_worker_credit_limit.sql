-- What a vacation deducting a worker-credit instalment found: the largest instalment the vacation
-- pay allowed and how it was reached, kept apart from the normal payroll's of the same competence.
ALTER TABLE KPX_EMP_TPARCELAMENTOS_ITENS ADD BDMAXIMOPAR_FER NUMERIC(18,4);
ALTER TABLE KPX_EMP_TPARCELAMENTOS_ITENS ADD BDDESCCALCPAR_FER VARCHAR(200);
