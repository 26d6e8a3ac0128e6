// Links every object of the core library and nothing of the windows: see src/CMakeLists.txt.
int main()
{
    return 0;
}
