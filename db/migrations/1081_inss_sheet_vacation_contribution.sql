-- The INSS sheet keeps the vacation's INSS contribution beside its base.
ALTER TABLE KPXF_EMP_TFICHAINSS ADD BDINSSFER_FINSS NUMERIC(18,4);
