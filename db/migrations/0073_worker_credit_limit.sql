-- What a calculation deducting a worker-credit instalment found: the largest instalment the pay
-- allowed and how it was reached.
ALTER TABLE KPX_EMP_TPARCELAMENTOS_ITENS ADD BDMAXIMOPAR NUMERIC(18,4);
ALTER TABLE KPX_EMP_TPARCELAMENTOS_ITENS ADD BDDESCCALCPAR VARCHAR(200);
