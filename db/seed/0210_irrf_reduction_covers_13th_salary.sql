-- The 2026 reduction of the income tax (Lei 15.270/2025) covers the 13th salary too, measured on
-- the 13th's own gross in its exclusive withholding: kind 5 of the calculation checklist joins the
-- kinds of the reduction from 01/2026.
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 5) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
