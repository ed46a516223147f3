-- The INSS sheet keeps the vacation's INSS base of the month apart, for the statements of
-- contribution salaries of months the system did not calculate.
ALTER TABLE KPXF_EMP_TFICHAINSS ADD BDBINSSFER_FINSS NUMERIC(18,4);
