-- National minimum wage. The engines take the latest competence not after the month, so only the
-- competences where the value changes are written.
update or insert into KPXF_TABELAS_TSALMIN (BDREFSM, BDSALMIN) values (202501, 1518.0000) matching (BDREFSM);
update or insert into KPXF_TABELAS_TSALMIN (BDREFSM, BDSALMIN) values (202601, 1621.0000) matching (BDREFSM);
