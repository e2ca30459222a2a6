// The floor of a whole process: a C++ program that does nothing, linked as talloway-report is.
int main() {
  return 0;
}
