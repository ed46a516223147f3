-- Salario-familia: one band per competence, the allowance per child up to the remuneration limit.
-- Only the competences where the table changes are written.
update or insert into KPXF_TABELAS_TSALFAM (BDREFSF) values (202501) matching (BDREFSF);
update or insert into KPXF_TABELAS_TSALFAMFAIXAS (BDREFSF, BDBASESF, BDVALSF, BDORDEM) values (202501, 1906.0400, 65.0000, 1) matching (BDREFSF, BDORDEM);

update or insert into KPXF_TABELAS_TSALFAM (BDREFSF) values (202601) matching (BDREFSF);
update or insert into KPXF_TABELAS_TSALFAMFAIXAS (BDREFSF, BDBASESF, BDVALSF, BDORDEM) values (202601, 1980.3800, 67.5400, 1) matching (BDREFSF, BDORDEM);
