-- The kinds of rural acquisition and their rates (the table is created the migration before).
-- A natural-person producer (or special insured) pays 1,2 % INSS + 0,1 % GILRAT + 0,2 % SENAR on
-- the sale (Lei 8.212/1991 art. 25, Lei 9.528/1997 art. 6); a legal-entity producer 1,7 % + 0,1 %
-- + 0,25 % (Lei 8.870/1994 art. 25). Production that is exempt (Lei 13.606/2018) still pays
-- SENAR; an export pays nothing. Kind 0 (not informed) carries no GILRAT.
INSERT INTO TAQUISICAO_RURAL VALUES (0, 'Não informado', 1.2, 0, 0.2);
INSERT INTO TAQUISICAO_RURAL VALUES (1, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral', 1.2, 0.1, 0.2);
INSERT INTO TAQUISICAO_RURAL VALUES (2, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral por entidade do PAA', 1.2, 0.1, 0.2);
INSERT INTO TAQUISICAO_RURAL VALUES (3, 'Aquisição da produção de produtor rural pessoa jurídica por entidade do PAA', 1.7, 0.1, 0.25);
INSERT INTO TAQUISICAO_RURAL VALUES (4, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral - Produção isenta (Lei 13.606/2018)', 0, 0, 0.2);
INSERT INTO TAQUISICAO_RURAL VALUES (5, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral por entidade do PAA - Produção isenta (Lei 13.606/2018)', 0, 0, 0.2);
INSERT INTO TAQUISICAO_RURAL VALUES (6, 'Aquisição da produção de produtor rural pessoa jurídica por entidade do PAA - Produção isenta (Lei 13.606/2018)', 0, 0, 0.25);
INSERT INTO TAQUISICAO_RURAL VALUES (7, 'Aquisição da produção de produtor rural pessoa física ou segurado especial para fins de exportação', 0, 0, 0);

